/*
 * Lets tests encode records and write bytes as hex text. EncodeThroughEntry searches the
 * protocol's definitions and then the host's for a matching type tag. Hex and ToHex are inverses
 * for whole bytes.
 */
#include "TestRuntime.hpp"

#include <stdexcept>
#include <string>

#include "orbit/protocol/CodecEntryFace.hpp"
#include "orbit/protocol/Definitions.hpp"

namespace orbit::testing {

void EncodeThroughEntry(BinaryWriter& writer, TypeTag type, const void* record) {
  for (auto definitions : {AllDefinitions(), HostDefinitions()}) {
    for (const CodecEntry* entry : definitions) {
      // The record comes as a bare pointer, so the tag is the only thing that ties it to the right
      // encoder.
      if (entry->type == type) {
        entry->encode(writer, record);
        return;
      }
    }
  }
  throw std::logic_error("no codec entry for this record's type: encode it with Encode");
}

std::vector<uint8_t> Hex(std::string_view text) {
  std::vector<uint8_t> out;
  int high = -1;
  for (char c : text) {
    int v;
    if (c >= '0' && c <= '9')
      v = c - '0';
    else if (c >= 'a' && c <= 'f')
      v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
      v = c - 'A' + 10;
    else if (c == ' ' || c == '\n')
      continue;
    else
      throw std::invalid_argument("bad hex digit");
    // high is -1 between bytes. For "1f" it first holds 1, then 1 * 16 + 15 gives 31.
    if (high < 0) {
      high = v;
    } else {
      out.push_back(static_cast<uint8_t>(high * 16 + v));
      high = -1;
    }
  }
  if (high >= 0) throw std::invalid_argument("odd number of hex digits");
  return out;
}

std::string ToHex(std::span<const uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (size_t i = 0; i < bytes.size(); ++i) {
    // The separator goes before each byte but the first, so none trails.
    if (i != 0) out.push_back(' ');
    out.push_back(kDigits[bytes[i] >> 4]);
    out.push_back(kDigits[bytes[i] & 0xF]);
  }
  return out;
}

Host HostWith(HeadlessHost& h, HostTransport& transport) {
  return h.ServicesOver(transport);
}

}  // namespace orbit::testing
