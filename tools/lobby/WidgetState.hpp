#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Lobby.hpp"
#include "orbit/platform/gui/SpriteNames.hpp"
#include "orbit/platform/gui/Vec3.hpp"
#include "orbit/platform/services/Color.hpp"
#include "orbit/platform/services/WidgetValue.hpp"

namespace orbit::lobby {

// What one widget shows, as the expectations read it: the fields of the host session's
// per-widget snapshot, by the same names. ReadWidget is the one place that makes it, so the
// shell reads the session's snapshots by changing that function alone.
struct WidgetState {
  uint32_t components = 0;  // a bit per gui::ComponentKind
  bool active = true;       // its own flag
  bool shown = true;        // it, every parent and its screen shown
  std::string text;         // raw, with its rich-text tags
  Color color;              // the text's colour, or the image's when there is no text
  const gui::SpriteName* sprite = nullptr;
  float fill = 1;
  bool toggle = false;
  float slider = 0;
  std::string input;
  bool enabled = true;  // false for a button that refuses presses
  std::string code;     // a code view's content
  gui::Vec3 position;   // world
  size_t shownChildren = 0;

  bool Has(gui::ComponentKind kind) const {
    return (components & (1u << static_cast<unsigned>(kind))) != 0;
  }
};

WidgetState ReadWidget(const Lobby& lobby, const Lobby::Target& target);

}  // namespace orbit::lobby
