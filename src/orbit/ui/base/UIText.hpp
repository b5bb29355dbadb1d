#pragma once

#include <string_view>

#include "orbit/platform/gui/Text.hpp"
#include "orbit/util/TextLookup.hpp"

namespace orbit {

// A localised label: its text is set from a text key.
class UIText {
 public:
  UIText() = default;
  // Sets the label from the key at once when a key is given.
  UIText(gui::Text text, const TextLookup& texts, TextKey key = {});

  // The localised text of the key; an empty (absent) key leaves the label as it is.
  void SetText(TextKey key);
  void SetActive(bool shown);

  gui::Text text;

 private:
  const TextLookup* texts_ = nullptr;
};

}  // namespace orbit
