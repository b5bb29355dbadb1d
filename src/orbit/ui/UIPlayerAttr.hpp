#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "orbit/config/TableCells.hpp"
#include "orbit/platform/gui/Text.hpp"
#include "orbit/ui/ScreenContext.hpp"
#include "orbit/ui/base/PoolItem.hpp"
#include "orbit/ui/base/UIBase.hpp"
#include "orbit/ui/base/UIImage.hpp"

namespace orbit {

class SkinDetails;

// The loadout page of the player's profile: the planet and missile skins in use with their
// names and previews, the combat attributes and the skills of both skins. It has no screen id
// of its own: it is the controller of the profile's "Attr" page.
class UIPlayerAttr final : public UIBase {
 public:
  static constexpr const char* kPagePath = "Attr";
  static constexpr const char* kAttrPool = "UIPlayerAttr_attrItem";
  static constexpr const char* kSkillPool = "UIPlayerAttr_skillItem";

  explicit UIPlayerAttr(const ScreenContext& context);
  ~UIPlayerAttr() override;

  // The rows of the skin details screen: attribute rows show an AttrPair (attribute id and
  // value as texts), skill rows a skill id (its decimal text). Attached before the page binds.
  void AttachRows(PoolItemClass attrRow, PoolItemClass skillRow);
  void AttachSkinDetails(SkinDetails* details) { details_ = details; }

  void Create() override;
  void Reset() override;
  void OnDisable() override;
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
  SkinDetails* details_ = nullptr;
  PoolItemClass attrRow_ = nullptr;
  PoolItemClass skillRow_ = nullptr;
  bool open_ = true;
  bool refresh_ = false;
  std::vector<std::string> attrTexts_;
  std::vector<AttrPair> attrs_;
  std::vector<std::string_view> skills_;
};

}  // namespace orbit
