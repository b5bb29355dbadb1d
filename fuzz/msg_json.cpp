// orbit-msg's JSON reader: the first byte picks a row of the message table, the rest is the
// JSON given to "orbit-msg encode". Beyond sanitizer faults and hangs:
// - it exits with 0 or 1, and a refusal is one line of bounded length;
// - what it encodes decodes, and the decoded JSON encodes to the same bytes again.

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "DefaultFlags.hpp"
#include "MsgTool.hpp"
#include "orbit/protocol/MessageTable.hpp"

namespace {

// "orbit-msg: " and a message of at most 300 bytes and "...".
constexpr size_t kMaxErrorBytes = 320;

[[noreturn]] void Fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "%s\n%.2000s\n", what, detail.c_str());
  std::abort();
}

struct Run {
  int code;
  std::string out;
  std::string err;
};

Run Tool(std::vector<std::string_view> args) {
  std::ostringstream out, err;
  int code = orbit::msg::RunMsgTool(args, out, err);
  return {code, out.str(), err.str()};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  orbit::fuzz::AddDefaultFlags(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  auto rows = orbit::gMessageTable().Rows();
  std::string id = std::to_string(orbit::ToWire(rows[data[0] % rows.size()].id));
  std::string_view json(reinterpret_cast<const char*>(data + 1), size - 1);
  Run encoded = Tool({"encode", id, json});
  if (encoded.code == 1) {
    if (encoded.err.find('\n') != encoded.err.size() - 1 || encoded.err.size() > kMaxErrorBytes) {
      Fail("a refusal that is not one bounded line", encoded.err);
    }
    return 0;
  }
  if (encoded.code != 0) Fail("encode exited with neither 0 nor 1", encoded.err);
  std::string hex = encoded.out.substr(0, encoded.out.size() - 1);
  Run decoded = Tool({"decode", id, hex});
  if (decoded.code != 0) Fail("what encode wrote does not decode", decoded.err);
  Run again = Tool({"encode", id, decoded.out});
  if (again.code != 0 || again.out != encoded.out) {
    Fail("decoded JSON does not encode to the same bytes", decoded.out + again.err);
  }
  return 0;
}
