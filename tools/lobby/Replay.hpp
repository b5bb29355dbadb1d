#pragma once

#include <string>

#include "Lobby.hpp"
#include "Printer.hpp"
#include "Recording.hpp"

namespace orbit::lobby {

struct ReplayResult {
  bool same = false;     // the run ended in the recorded state
  bool hasEnd = false;   // the recording holds the state it ended in
  std::string recorded;  // that state
  std::string replayed;  // the state the replay ended in
};

// Runs a recording again with no server, on the manual clock set to each event's time: its
// commands, its inbound messages and its host frames, in their order. A printer, when given,
// shows each command's result.
ReplayResult Replay(const Recording& recording, Printer* printer);

// The lines where two snapshots part, for a report: "- recorded" and "+ replayed".
std::string SnapshotDifference(const std::string& recorded, const std::string& replayed);

}  // namespace orbit::lobby
