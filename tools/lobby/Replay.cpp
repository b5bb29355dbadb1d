/*
 * Feeds a recording to a fresh Lobby that has no server and compares the state it ends in with the
 * recorded one. The clock is set before each event is applied, so the event runs at its recorded
 * time. SnapshotDifference then shows where two such states part.
 */
#include "Replay.hpp"

#include <sstream>
#include <vector>

namespace orbit::lobby {

ReplayResult Replay(const Recording& recording, Printer* printer) {
  LobbyOptions options;
  options.language = recording.language;
  options.startMs = recording.startMs;
  Lobby lobby(options, std::make_unique<NoLink>("a replay has no server"));
  lobby.StartReplay(recording.online);
  ReplayResult result;
  int number = 0;
  for (const RecordedEvent& event : recording.events) {
    lobby.SetClock(event.timeMs);
    switch (event.kind) {
      case RecordedEvent::Kind::Command: {
        Outcome outcome = lobby.Execute(event.text);
        if (printer != nullptr) {
          printer->Echo(event.text);
          View view;
          if (outcome.draw) view = lobby.TakeView();
          // The number counts commands from 1, not lines of the recording.
          printer->Result(++number, event.text, outcome, outcome.draw ? &view : nullptr);
        }
        break;
      }
      case RecordedEvent::Kind::Inbound:
        lobby.ReplayInbound(event.frame);
        break;
      case RecordedEvent::Kind::Frame:
        lobby.ReplayFrame();
        break;
      case RecordedEvent::Kind::End:
        result.hasEnd = true;
        result.recorded = event.text;
        break;
    }
  }
  result.replayed = lobby.Snapshot();
  // A recording without an end event is never the same, even if both strings are empty.
  result.same = result.hasEnd && result.recorded == result.replayed;
  return result;
}

std::string SnapshotDifference(const std::string& recorded, const std::string& replayed) {
  auto lines = [](const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  };
  std::vector<std::string> a = lines(recorded);
  std::vector<std::string> b = lines(replayed);
  std::string diff;
  // Lines are compared by position, with no realignment, so one inserted line makes the following
  // ones differ too. The shorter side is padded with empty lines: "a\nb" against "a\nc\nd" gives
  // "- b", "+ c", "- ", "+ d".
  for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    std::string left = i < a.size() ? a[i] : "";
    std::string right = i < b.size() ? b[i] : "";
    if (left != right) diff += "- " + left + "\n+ " + right + "\n";
  }
  return diff;
}

}  // namespace orbit::lobby
