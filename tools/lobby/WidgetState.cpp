/*
 * Gathers what one widget shows from two sources: the live object tree for its barcode text and
 * its path, and the change feed's snapshots for the rest. The path links the two, so FullPath must
 * spell it as the feed does.
 */
#include "WidgetState.hpp"

#include "orbit/platform/gui/WidgetNode.hpp"

namespace orbit::lobby {

namespace {

// The feed's path of an object: its "|" path below the screen's root, rows as "Item[N]".
std::string FullPath(gui::GameObject object, gui::GameObject root) {
  // Built from the leaf upwards: an object C in B below the root gives "C", then "B|C"; the root
  // itself gives an empty path.
  std::string path;
  for (; !object.IsNil() && object != root; object = object.Parent()) {
    std::string name = InputSimulator::PathName(object);
    path = path.empty() ? name : name + "|" + path;
  }
  return path;
}

}  // namespace

WidgetState ReadWidget(Lobby& lobby, const Lobby::Target& target) {
  WidgetState state;
  state.snap.shown = false;
  gui::GameObject object = lobby.Host().input.Find(target.screen, target.path);
  if (const gui::WidgetNode* node = object.Node(); node != nullptr && node->barcodeCam) {
    state.code = node->barcodeCam->content;
  }
  std::string path = FullPath(object, lobby.Host().gui.ScreenRoot(target.screen));
  host::ChangeFeed& feed = lobby.Session().Feed();
  feed.Publish();  // what the last command changed; free when nothing did
  // For path "A" the prefix is "A|": "A|B" counts as a child, "A|B|C" has a further bar and does
  // not, and "AB" lacks the prefix.
  std::string childPrefix = path.empty() ? std::string() : path + "|";
  feed.ForEachWidget(target.screen, [&](const host::WidgetSnapshot& snap) {
    if (snap.path == path) {
      state.snap = snap;
      state.published = true;
    } else if (snap.active && snap.path.size() > childPrefix.size() &&
               snap.path.starts_with(childPrefix) &&
               snap.path.find('|', childPrefix.size()) == std::string::npos) {
      ++state.shownChildren;
    }
  });
  return state;
}

}  // namespace orbit::lobby
