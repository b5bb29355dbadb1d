// Feeds (identifier, body) frames (support/Frames.hpp) to NetworkDispatch of a fresh runtime.
// Beyond what ASan and UBSan catch, every frame must end in exactly one outcome: its record
// reaches the subscriber and encodes back to exactly the bytes it was read from, or one log
// line says why it was not dispatched. No allocation made while dispatching may exceed what
// the body can justify.

#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "AllocationCap.hpp"
#include "Frames.hpp"
#include "orbit/Runtime.hpp"
#include "orbit/platform/headless/HeadlessHost.hpp"

namespace orbit::fuzz {
namespace {

// An array element takes at most 16 times its fewest wire bytes in memory (a text: 32 bytes
// for 2), and a text one byte more than its wire bytes; the constant covers the one record
// made at a definition's first message and a log line.
constexpr size_t kCapPerBodyByte = 16;
constexpr size_t kCapBase = 4096;

[[noreturn]] void Fail(const char* what, uint16_t id, size_t bodySize) {
  std::fprintf(stderr, "message %u with a body of %zu bytes: %s\n", id, bodySize, what);
  std::abort();
}

class LastLineLog final : public Log {
 public:
  void Print(std::string_view line) override {
    ++lines;
    last.assign(line);
  }
  size_t lines = 0;
  std::string last;
};

// Subscribed to every identifier: re-encodes each record it is given.
struct Reencoder {
  void operator()(const EventArg& arg) {
    ++calls;
    if (row == nullptr || arg.Type() != row->entry->type) {
      wrongType = true;
      return;
    }
    writer.Clear();
    row->entry->encode(writer, arg.Raw());
  }

  const MessageTableRow* row = nullptr;
  size_t calls = 0;
  bool wrongType = false;
  BinaryWriter writer;
};

void DispatchOne(Runtime& runtime, LastLineLog& log, Reencoder& reencoder,
                 const InputFrame& frame) {
  // The body gets an allocation of its own, so ASan sees any read past its end.
  std::vector<uint8_t> body(frame.body.begin(), frame.body.end());
  BinaryReader reader(body);
  const MessageTableRow* row = runtime.net.Table().FindRow(frame.id);
  reencoder.row = row;
  reencoder.calls = 0;
  size_t linesBefore = log.lines;
  {
    AllocationCap cap(kCapBase + kCapPerBodyByte * body.size());
    if (runtime.NetworkDispatch(frame.id, reader))
      Fail("NetworkDispatch returned true", frame.id, body.size());
  }
  size_t newLines = log.lines - linesBefore;
  if (reencoder.wrongType) Fail("fired with a record of another type", frame.id, body.size());
  if (row == nullptr) {
    if (reencoder.calls != 0 || newLines != 1 ||
        log.last != "Can't find rev msg " + std::to_string(frame.id)) {
      Fail("unknown identifier not logged alone", frame.id, body.size());
    }
    return;
  }
  if (reencoder.calls == 0) {
    if (newLines != 1 || !log.last.starts_with("Dropped msg ")) {
      Fail("undecodable body not logged alone", frame.id, body.size());
    }
    return;
  }
  // Managers subscribed to the message may log what they do with it; only the count matters.
  if (reencoder.calls != 1) Fail("dispatched but not once", frame.id, body.size());
  size_t consumed = body.size() - reader.Remaining();
  std::span<const uint8_t> encoded = reencoder.writer.Bytes();
  if (reencoder.writer.Failed() || encoded.size() != consumed ||
      !std::equal(encoded.begin(), encoded.end(), body.begin())) {
    Fail("record does not encode back to the bytes it was read from", frame.id, body.size());
  }
}

}  // namespace
}  // namespace orbit::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace orbit;
  using namespace orbit::fuzz;
  HeadlessHost headless;
  LastLineLog log;
  Runtime runtime(headless.Services(log));
  Reencoder reencoder;
  for (const MessageTableRow& row : runtime.net.Table().Rows()) {
    runtime.dispatcher.On(row.id, Delegate::Of(&reencoder));
  }
  FrameReader frames({data, size});
  InputFrame frame;
  while (frames.Next(frame)) {
    // The headless host keeps every call and line it receives; that record is the test host's,
    // not the client's, so it must not count against the client's allocations.
    headless.journal.Clear();
    headless.log.Clear();
    DispatchOne(runtime, log, reencoder, frame);
  }
  return 0;
}
