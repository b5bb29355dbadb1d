#pragma once

#include <cstddef>
#include <string>

#include "Lobby.hpp"
#include "orbit/host/WidgetSnapshot.hpp"

namespace orbit::lobby {

// What one widget shows, as the expectations read it: the session's snapshot of it, as the
// change feed published it after the last action (so the expectations see what the printer and
// the web view draw), and the two things a snapshot does not hold.
struct WidgetState {
  host::WidgetSnapshot snap;  // default (not shown) when its screen is not shown
  bool published = false;     // the feed has it: its screen is shown
  std::string code;           // a code view's content, from the tree
  size_t shownChildren = 0;   // its direct children that are active, from the snapshots
};

// The widget a resolved target names.
WidgetState ReadWidget(Lobby& lobby, const Lobby::Target& target);

}  // namespace orbit::lobby
