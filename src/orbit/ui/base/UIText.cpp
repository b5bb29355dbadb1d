/*
 * Writes the text found for a key into a label; a default-constructed label has no lookup and
 * ignores keys.
 */
#include "orbit/ui/base/UIText.hpp"

namespace orbit {

UIText::UIText(gui::Text t, const TextLookup& texts, std::string_view key)
    : text(t), texts_(&texts) {
  SetText(key);
}

void UIText::SetText(std::string_view key) {
  if (key.empty() || texts_ == nullptr) return;
  text.SetText(texts_->GetText(key));
}

void UIText::SetActive(bool shown) {
  text.Object().SetActive(shown);
}

}  // namespace orbit
