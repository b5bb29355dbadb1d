#include "WidgetState.hpp"

#include "orbit/platform/gui/WidgetNode.hpp"

namespace orbit::lobby {

WidgetState ReadWidget(const Lobby& lobby, const Lobby::Target& target) {
  WidgetState state;
  gui::GameObject object = lobby.Host().input.Find(target.screen, target.path);
  const gui::WidgetNode* node = object.Node();
  if (node == nullptr) return state;
  for (unsigned k = 0; k < gui::kComponentKindCount; ++k) {
    if (object.Has(static_cast<gui::ComponentKind>(k))) state.components |= 1u << k;
  }
  state.active = node->activeSelf;
  state.shown = object.ActiveInHierarchy() && lobby.Host().gui.IsShown(target.screen);
  if (node->text) {
    state.text = node->text->text;
    state.color = node->text->color;
  } else if (node->image) {
    state.color = node->image->color;
  }
  if (node->image) {
    state.sprite = node->image->sprite;
    state.fill = node->image->fillAmount;
  }
  if (node->toggle) state.toggle = node->toggle->isOn;
  if (node->slider) state.slider = node->slider->value;
  if (node->inputField) state.input = node->inputField->text;
  if (node->button) state.enabled = node->button->interactable;
  if (node->barcodeCam) state.code = node->barcodeCam->content;
  state.position = object.Position();
  for (size_t i = 0; i < object.ChildCount(); ++i) {
    if (object.Child(i).ActiveSelf()) ++state.shownChildren;
  }
  return state;
}

}  // namespace orbit::lobby
