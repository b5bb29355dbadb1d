#pragma once

#include "orbit/platform/gui/GameObject.hpp"
#include "orbit/ui/base/UIImage.hpp"

namespace orbit {

class UGuiManager;
struct EquipRow;

// The host's render layer that the skin models of the shop's buy panel, the skin details and
// the loadout are drawn on.
inline constexpr int kSkinModelLayer = 9;

// Draws a skin's preview, as the buy panel, the skin details and the loadout show it. The
// holder is emptied first, so no earlier skin's model can appear when it is shown again. With
// `model`, the skin's model is made in the holder on the model layer; otherwise the icon gets
// the skin's sprite. Nothing is drawn for an absent skin. Which of the icon and the holder is
// visible is the caller's to set.
void DrawSkinPreview(UGuiManager& gui, const EquipRow* equip, bool model, UIImage& icon,
                     gui::GameObject holder);

}  // namespace orbit
