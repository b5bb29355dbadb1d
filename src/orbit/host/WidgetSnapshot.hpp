#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "orbit/platform/gui/SpriteNames.hpp"
#include "orbit/platform/gui/Vec3.hpp"
#include "orbit/platform/gui/WidgetNode.hpp"
#include "orbit/platform/services/Color.hpp"
#include "orbit/platform/services/WidgetValue.hpp"

namespace orbit::host {

// Rich text without its markup: the tags a text widget renders (<b>, <i>, <u>, <s>, <size=..>,
// <color=..>, <sup>, <sub> and their ends) are dropped; any other '<' stays, so a player's
// "<script>" is shown as it was typed. Appends to `out`.
void AppendPlainText(std::string_view rich, std::string& out);

// What one widget of a shown screen shows, as the change feed publishes it and the shell's
// printer and the web view draw it. `screen` views the feed's copy of the screen id; `path` is
// the input simulator's "|" path below the screen's root (empty for the root), so what reads a
// snapshot can act on the widget through it.
struct WidgetSnapshot {
  std::string_view screen;
  std::string path;
  std::string name;
  uint32_t components = 0;  // a bit per gui::ComponentKind
  bool active = true;       // its own flag
  bool shown = true;        // it and every parent active
  std::string text;         // raw, with its rich-text tags
  std::string plain;        // the text without them
  Color color;              // the text's colour, or the image's when there is no text
  const gui::SpriteName* sprite = nullptr;  // the scene's entry; null for no sprite
  float fill = 1;
  bool toggle = false;  // on
  float slider = 0, sliderMin = 0, sliderMax = 1;
  std::string input;  // an input field's text
  std::string placeholder;
  bool enabled = true;  // false for a button that refuses presses
  gui::Vec3 position;   // world
  int layer = 0;

  bool Has(gui::ComponentKind kind) const {
    return (components & (1u << static_cast<unsigned>(kind))) != 0;
  }
  // The component a user acts on or reads first: button, toggle, slider, input, text, image,
  // scroll, timer, code; "Object" for none.
  std::string_view Kind() const;
  std::string_view Atlas() const { return sprite != nullptr ? sprite->atlas : std::string_view(); }
  std::string_view Sprite() const {
    return sprite != nullptr ? sprite->sprite : std::string_view();
  }

  // Whether the node shows what this snapshot holds (its name, components and values), given
  // where it is and whether its parents are shown. Copies nothing.
  bool Matches(const gui::WidgetNode& node, bool nowShown, gui::Vec3 worldPosition) const;
  // Takes what the node shows; the plain text is made again only when the raw text changed.
  void Take(const gui::WidgetNode& node, bool nowShown, gui::Vec3 worldPosition);
};

}  // namespace orbit::host
