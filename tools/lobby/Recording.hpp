#pragma once

#include <cstdint>
#include <istream>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "orbit/platform/headless/InMemoryTransport.hpp"

namespace orbit::lobby {

// A recorded run, one JSON object a line: a header, then every input and inbound message with
// the host clock's time, then the state the run ended in.
//
//   {"orbit-lobby":"recording","version":1,"language":"English","online":false,"startMs":...}
//   {"t":1767225600000,"command":"open Menu/UI_Skin"}
//   {"t":1767225600000,"inbound":{"channel":"game","id":1003,"body":"0a00..."}}
//   {"t":1767225600000,"frame":true}
//   {"t":1767225600500,"end":"<snapshot>"}
//
// Passwords and signatures are emptied from the bodies before they are written.
struct RecordedEvent {
  enum class Kind : uint8_t { Command, Inbound, Frame, End };
  Kind kind = Kind::Command;
  int64_t timeMs = 0;
  std::string text;  // the command line, or the end snapshot
  Frame frame;       // an inbound message
};

struct Recording {
  std::string language;
  bool online = false;
  int64_t startMs = 0;
  std::vector<RecordedEvent> events;
};

class Recorder {
 public:
  explicit Recorder(std::ostream& out) : out_(out) {}
  void Header(std::string_view language, bool online, int64_t startMs);
  void Command(int64_t timeMs, std::string_view line);
  void Inbound(int64_t timeMs, Channel channel, uint16_t id, std::span<const uint8_t> body);
  void HostFrame(int64_t timeMs);
  void End(int64_t timeMs, std::string_view snapshot);

 private:
  std::ostream& out_;
};

// False with "line N: reason" when the text is not a recording.
bool ReadRecording(std::istream& in, Recording& recording, std::string& error);

}  // namespace orbit::lobby
