/*
 * Reads an input whole and turns it into a list of frames, either by cutting a byte stream at its
 * headers or by parsing a recording line by line. Both ways yield InputFrame values whose bodies
 * are spans, not copies: a stream's point into the caller's bytes, a recording's into the caller's
 * deque, so that storage must outlive the frames. A stream that ends badly keeps the frames
 * already found and explains itself in `rest`, while a bad recording line throws BadInput and
 * yields nothing.
 */
#include "FrameInput.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include "BadInput.hpp"
#include "Hex.hpp"
#include "orbit/protocol/Framing.hpp"

namespace orbit::msg {

std::string ReadWhole(std::string_view path, std::istream& in) {
  if (path == "-") return std::string(std::istreambuf_iterator<char>(in), {});
  std::ifstream file{std::string(path), std::ios::binary};
  if (!file) {
    throw BadInput("cannot read " + std::string(path) + ": " + std::strerror(errno));
  }
  return std::string(std::istreambuf_iterator<char>(file), {});
}

FrameStream SplitFrames(std::span<const uint8_t> bytes) {
  FrameStream stream;
  size_t at = 0;
  while (at < bytes.size()) {
    size_t left = bytes.size() - at;
    if (left < kFrameHeaderSize) {
      stream.rest = std::to_string(left) + (left == 1 ? " byte" : " bytes") + " at byte " +
                    std::to_string(at) + ": a frame header cut short (a header is " +
                    std::to_string(kFrameHeaderSize) + " bytes)";
      break;
    }
    FrameHeader header = DecodeFrameHeader(bytes.subspan(at).first<kFrameHeaderSize>());
    // Checked before the bytes at hand are, so an oversized length is reported as such and not as
    // a frame cut short.
    if (header.length > kMaxFrameBody) {
      stream.rest = "the frame at byte " + std::to_string(at) + " (id " +
                    std::to_string(header.id) + ") announces " + std::to_string(header.length) +
                    " bytes, beyond the " + std::to_string(kMaxFrameBody) +
                    "-byte limit: the rest is not read";
      break;
    }
    // The header check above guarantees `left` is at least the header size, so this subtraction
    // cannot wrap.
    if (left - kFrameHeaderSize < header.length) {
      stream.rest = "the frame at byte " + std::to_string(at) + " (id " +
                    std::to_string(header.id) + ") announces " + std::to_string(header.length) +
                    " bytes and " + std::to_string(left - kFrameHeaderSize) + " follow: cut short";
      break;
    }
    stream.frames.push_back(InputFrame{at, true, "byte " + std::to_string(at), header.id,
                                       bytes.subspan(at + kFrameHeaderSize, header.length)});
    // With the 6-byte header (u16 and u32), a frame at 0 with a 4-byte body puts the next one at
    // 10. An empty body still advances past its header, so the loop ends.
    at += kFrameHeaderSize + header.length;
  }
  return stream;
}

bool IsRecordingHeader(const Json& line) {
  // The object test must come first, because value() throws on any other kind of JSON.
  return line.is_object() && line.value("orbit-lobby", "") == "recording" &&
         line.value("version", 0) == 1;
}

std::optional<Frame> RecordedInbound(const Json& line) {
  if (!line.is_object() || !line.contains("inbound")) return std::nullopt;
  const Json& inbound = line["inbound"];
  try {
    Frame frame;
    frame.channel = inbound.at("channel").get<std::string>() == "im" ? Channel::IM : Channel::Game;
    frame.id = inbound.at("id").get<uint16_t>();
    frame.body = ParseHex(inbound.at("body").get<std::string>());
    // A missing key or a value of the wrong type lands in the handler below; a BadInput from
    // ParseHex passes through it as it is.
    return frame;
  } catch (const Json::exception& e) {
    throw BadInput(std::string("an inbound entry without its channel, id or body: ") + e.what());
  }
}

std::vector<InputFrame> RecordingFrames(std::string_view text, std::deque<Frame>& bodies) {
  std::vector<InputFrame> frames;
  std::istringstream lines{std::string(text)};
  std::string line;
  int number = 0;
  bool header = false;
  while (std::getline(lines, line)) {
    ++number;
    // Blank lines are skipped after being counted, so the numbers in messages match the text.
    if (line.empty()) continue;
    std::string where = "line " + std::to_string(number);
    try {
      Json json = ParseJsonText(line);
      if (!header) {
        if (!IsRecordingHeader(json)) {
          throw BadInput("not an orbit-lobby recording (version 1)");
        }
        header = true;
        continue;
      }
      std::optional<Frame> frame = RecordedInbound(json);
      if (!frame) continue;
      where += " (t=" + std::to_string(json.value("t", int64_t{0})) + ", " +
               (frame->channel == Channel::IM ? "im" : "game") + ", in)";
      // Adding at a deque's end leaves references to its earlier elements valid, so the body spans
      // already handed out stay good.
      const Frame& kept = bodies.emplace_back(std::move(*frame));
      frames.push_back(InputFrame{0, false, std::move(where), kept.id, kept.body});
    } catch (const BadInput& e) {
      throw BadInput(where + ": " + e.what());
    }
  }
  // Reached when the text is empty or has only blank lines.
  if (!header) throw BadInput("line 1: not an orbit-lobby recording (version 1)");
  return frames;
}

}  // namespace orbit::msg
