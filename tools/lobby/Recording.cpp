/*
 * Writes a run as lines of JSON and reads such lines back into a Recording. The Recorder keeps no
 * state but the stream, so its caller must write the header first and the events in the order they
 * happened. ReadRecording takes the first line that is not empty as the header and sorts each
 * later one into a kind by the key it holds.
 */
#include "Recording.hpp"
#include "orbit/text/NumberText.hpp"

#include "BadInput.hpp"
#include "FrameInput.hpp"
#include "Hex.hpp"
#include "Traffic.hpp"

namespace orbit::lobby {

namespace {

void WriteLine(std::ostream& out, const Json& json) {
  out << json.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
  // Flushed line by line, so a run that breaks off still leaves what it wrote until then.
  out.flush();
}

}  // namespace

void Recorder::Header(std::string_view language, bool online, int64_t startMs) {
  WriteLine(out_, Json{{"orbit-lobby", "recording"},
                       {"version", 1},
                       {"language", language},
                       {"online", online},
                       {"startMs", startMs}});
}

void Recorder::Command(int64_t timeMs, std::string_view line) {
  WriteLine(out_, Json{{"t", timeMs}, {"command", line}});
}

void Recorder::Inbound(int64_t timeMs, Channel channel, uint16_t id,
                       std::span<const uint8_t> received) {
  // The body is cleaned before it becomes hex, so a replay gets the emptied fields too, not the
  // bytes that first arrived.
  std::vector<uint8_t> body = BodyWithoutSecrets(id, received);
  WriteLine(out_, Json{{"t", timeMs},
                       {"inbound",
                        {{"channel", channel == Channel::IM ? "im" : "game"},
                         {"id", id},
                         {"body", msg::ToHex(body)}}}});
}

void Recorder::HostFrame(int64_t timeMs) {
  WriteLine(out_, Json{{"t", timeMs}, {"frame", true}});
}

void Recorder::End(int64_t timeMs, std::string_view snapshot) {
  WriteLine(out_, Json{{"t", timeMs}, {"end", snapshot}});
}

// Events are appended to recording and stay there when a later line fails, so pass a fresh one and
// use it only after true.
bool ReadRecording(std::istream& in, Recording& recording, std::string& error) {
  std::string text;
  int lineNumber = 0;
  bool header = false;
  try {
    while (std::getline(in, text)) {
      // Empty lines are counted before they are skipped, so the number in an error matches the
      // file.
      ++lineNumber;
      if (text.empty()) continue;
      Json json = msg::ParseJsonText(text);
      if (!header) {
        if (!msg::IsRecordingHeader(json)) {
          error = "line 1: not an orbit-lobby recording (version 1)";
          return false;
        }
        recording.language = json.at("language").get<std::string>();
        recording.online = json.at("online").get<bool>();
        recording.startMs = json.at("startMs").get<int64_t>();
        header = true;
        continue;
      }
      RecordedEvent event;
      event.timeMs = json.at("t").get<int64_t>();
      // The first key that fits decides: a line with both command and frame is a command. For
      // frame only the key's presence counts, not its value.
      if (json.contains("command")) {
        event.kind = RecordedEvent::Kind::Command;
        event.text = json["command"].get<std::string>();
      } else if (std::optional<Frame> frame = msg::RecordedInbound(json)) {
        event.kind = RecordedEvent::Kind::Inbound;
        event.frame = std::move(*frame);
      } else if (json.contains("frame")) {
        event.kind = RecordedEvent::Kind::Frame;
      } else if (json.contains("end")) {
        event.kind = RecordedEvent::Kind::End;
        event.text = json["end"].get<std::string>();
      } else {
        error = "line " + FormatNumber(lineNumber) + ": an event of no known kind";
        return false;
      }
      recording.events.push_back(std::move(event));
    }
  } catch (const std::exception& e) {
    error = "line " + FormatNumber(lineNumber) + ": " + e.what();
    return false;
  }
  // Reached with no header when the input is empty or has only empty lines.
  if (!header) {
    error = "line 1: not an orbit-lobby recording (version 1)";
    return false;
  }
  return true;
}

}  // namespace orbit::lobby
