/*
 * Forwards each Open to the screen manager, whose address must not be null.
 */
#include "orbit/ui/base/UIManagerOpener.hpp"

#include "orbit/ui/base/UIManager.hpp"

namespace orbit {

UIManagerOpener::UIManagerOpener(UIManager* ui) : ui_(*ui) {}

void UIManagerOpener::Open(std::string_view screenId) {
  ui_.Open(screenId);
}

}  // namespace orbit
