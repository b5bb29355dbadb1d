#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <istream>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "JsonRecord.hpp"
#include "orbit/platform/headless/InMemoryTransport.hpp"

namespace orbit::msg {

// What orbit-msg reads besides its arguments: a file or standard input ("-"), as hex text, as
// raw bytes, or as an orbit-lobby recording.

// The whole of the file, or of `in` for "-". Throws BadInput when the file cannot be read.
std::string ReadWhole(std::string_view path, std::istream& in);

// One frame found in the input.
struct InputFrame {
  size_t offset = 0;   // its first byte in the stream (a recording's frames: 0)
  bool framed = true;  // read with its header (a stream); a recording's frames are not
  std::string where;   // "byte 12", or "line 3 (t=1767225600000, game, in)"
  uint16_t id = 0;
  std::span<const uint8_t> body;
};

// The frames of a stream (u16 id, u32 length, body; docs/protocol.md), one after the other.
// `rest` says what follows the last whole frame when something does: a header or body cut
// short, or a length beyond kMaxFrameBody (nothing after it can be read).
struct FrameStream {
  std::vector<InputFrame> frames;
  std::string rest;
};
FrameStream SplitFrames(std::span<const uint8_t> bytes);

// A recording's header line ({"orbit-lobby":"recording","version":1,...}).
bool IsRecordingHeader(const Json& line);
// The inbound frame a recording's line holds, when it holds one; throws BadInput for an
// inbound entry without a channel, an id or a hex body.
std::optional<Frame> RecordedInbound(const Json& line);

// The inbound frames of a recording (the only ones it keeps), their bodies kept in `bodies`.
// Throws BadInput with the line for text that is not a recording.
std::vector<InputFrame> RecordingFrames(std::string_view text, std::deque<Frame>& bodies);

}  // namespace orbit::msg
