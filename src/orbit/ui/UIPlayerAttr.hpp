#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "orbit/platform/gui/Text.hpp"
#include "orbit/tables/TableCells.hpp"
#include "orbit/ui/ScreenContext.hpp"
#include "orbit/ui/base/PoolItem.hpp"
#include "orbit/ui/base/UIBase.hpp"
#include "orbit/ui/base/UIImage.hpp"
#include "orbit/ui/shop/SkillInfoItem.hpp"
#include "orbit/ui/shop/SkillItem.hpp"
#include "orbit/ui/shop/SkinRowContext.hpp"

namespace orbit {

class UISkinInfo;
class UITipsDesc;

// The loadout page of the player's profile: the planet and missile skins in use with their
// names and previews, the combat attributes and the skills of both skins. It has no screen id
// of its own: it is the controller of the profile's "Attr" page.
class UIPlayerAttr final : public UIBase {
 public:
  static constexpr const char* kPagePath = "Attr";
  static constexpr const char* kAttrPool = "UIPlayerAttr_attrItem";
  static constexpr const char* kSkillPool = "UIPlayerAttr_skillItem";

  // The rows are the skin details' own attribute and skill rows; pressing an attribute row
  // shows its description in the tips bubble.
  UIPlayerAttr(const ScreenContext& context, UITipsDesc& tips, UISkinInfo& details);

  void Create() override;
  void Reset() override;
  void OnHide() override;
  void UpdateUI();
  void ClickSkin();
  void ClickArmy();

  // Events.
  void OnAttrOpenOrClose(const bool& detailsShown);
  void OnShopOpenOrClose(const bool& shopShown);

  bool IsOpen() const { return open_; }

  gui::Text skinName, armyName;
  UIImage skinIcon, armyIcon;
  gui::GameObject skinModel, armyModel, attrTemplate, skillTemplate;

 private:
  void DrawSkin(uint32_t equipId, gui::Text name, UIImage& icon, gui::GameObject model);
  void DrawAttrs();
  void DrawSkills();
  void OpenDetails(uint32_t equipId);
  void Subscribe();
  void Unsubscribe();

  const ScreenContext& context_;
  SkinRowContext rows_;
  UISkinInfo& details_;
  bool open_ = true;
  bool refresh_ = false;
  std::vector<std::string> attrTexts_;  // the attribute rows' pairs point into these texts
  std::vector<SkillInfoElement> attrRows_;
  std::vector<SkillElement> skillRows_;
  Subscriptions subscriptions_;  // while open, even when the shop hides it
};

}  // namespace orbit
