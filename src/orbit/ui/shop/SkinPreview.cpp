/*
 * Replaces what a holder or an icon shows by one skin, as a model or as a sprite.
 */
#include "orbit/ui/shop/SkinPreview.hpp"

#include "orbit/platform/services/UGuiManager.hpp"
#include "orbit/tables/TableRows.hpp"

namespace orbit {

void DrawSkinPreview(UGuiManager& gui, const EquipRow* equip, bool model, UIImage& icon,
                     gui::GameObject holder) {
  gui.DestroyChildren(holder);
  if (equip == nullptr) return;
  if (model) {
    gui.InitSkinObj(equip->modelPath, holder);
    // Follows InitSkinObj, so that the layer is set with the new model requested first.
    gui.SetLayer(holder, kSkinModelLayer);
  } else {
    icon.SetSprite(equip->iconPath, equip->icon);
  }
}

}  // namespace orbit
