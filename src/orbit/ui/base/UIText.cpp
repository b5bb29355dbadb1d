/*
 * Sets a label from a text key through a lookup it only points to, which must outlive it.
 */
#include "orbit/ui/base/UIText.hpp"

namespace orbit {

UIText::UIText(gui::Text t, const TextLookup& texts, TextKey key) : text(t), texts_(&texts) {
  SetText(key);
}

void UIText::SetText(TextKey key) {
  if (key.empty() || texts_ == nullptr) return;
  text.SetText(texts_->GetText(key));
}

void UIText::SetActive(bool shown) {
  text.Object().SetActive(shown);
}

}  // namespace orbit
