#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "orbit/platform/gui/GameObject.hpp"
#include "orbit/platform/gui/Text.hpp"
#include "orbit/platform/services/Log.hpp"
#include "orbit/platform/services/NoticeTextMgr.hpp"
#include "orbit/platform/services/UGuiManager.hpp"
#include "orbit/ui/base/UIBase.hpp"
#include "orbit/ui/base/UIImage.hpp"
#include "orbit/ui/base/UIText.hpp"
#include "orbit/ui/shop/SkillInfoItem.hpp"
#include "orbit/ui/shop/SkillItem.hpp"
#include "orbit/ui/shop/SkinInfoItem.hpp"
#include "orbit/ui/shop/SkinRowContext.hpp"

namespace orbit {

class DataUtil;
class ItemManager;
class LEventDispatcher;
class NetManager;
class PlayerManager;
class Texts;
class UIShop;
class UISkinReset;
class UITipsDesc;
struct EquipRow;
struct EquipStrengthenRow;
struct ItemData;
struct ShopGoodsRow;

// One skin: name, preview, attributes, skills, and what its state allows (buy, equip, change,
// strengthen, reset, share). A skin sold nowhere (no goods row) shows its icon and everything
// but buying and unlocking; its change button opens the shop of its kind.
class UISkinInfo final : public UIBase {
 public:
  static constexpr std::string_view kScreenId = "Menu/UI_SkinAttr";
  static constexpr std::string_view kBasePool = "UISkinInfo_mainShuXingItem";
  static constexpr std::string_view kAttrPool = "UISkinInfo_otherShuXingItem";
  static constexpr std::string_view kSkillPool = "UISkinInfo_skillItem";

  // The shop and the reset panel are only stored here: they may be constructed later.
  // What of the host it uses; the host lends each for the runtime's life.
  struct Services {
    Log& log;
    NoticeTextMgr& floatTextMgr;
    UGuiManager& gui;
  };

  UISkinInfo(UIManager& ui, LEventDispatcher& dispatcher, NetManager& net, const DataUtil& data,
             const Texts& texts, const PlayerManager& player, const ItemManager& items,
             UITipsDesc& tips, UIShop& shop, UISkinReset& reset, Services host);

  // origin 1: opened from the shop; 0: from anywhere else.
  void SetDataAndOpen(uint32_t equipmentId, std::string_view stateName, int origin);
  void UpdateData();

  void BuyEvent();
  void EquipEvent();
  void ChangeEvent();
  void StrengthEvent();
  void ResetEvent();
  void goUIShare();

  void Create() override;
  void Reset() override;
  void OnHide() override;
  void Redraw() override;

  uint32_t EquipmentId() const { return equipId_; }
  std::string_view StateName() const { return stateName_; }
  bool BuyPending() const { return buyPending_; }

  gui::Text nameText;
  gui::Text goldText;
  gui::Text diamondText;
  UIImage icon;
  gui::GameObject holder;
  gui::GameObject skillSection;
  gui::GameObject ownedGroup;
  gui::Text strengthPrice;
  gui::GameObject unlockGroup;
  gui::Text unlockText;
  gui::GameObject unlockPriceGroup;
  gui::Text unlockPrice;
  gui::GameObject buyButton;
  gui::Text buyPrice;
  gui::GameObject equipButton;
  gui::GameObject changeButton;
  gui::GameObject resetButton;
  UIText baseTitle, addTitle, skillTitle, contactTitle;
  UIText buyLabel, strengthLabel, equipLabel, changeLabel, resetLabel;

 private:
  const EquipRow* Equip() const;
  // The inventory record of the skin, looked up afresh: a full inventory replaces the records.
  const ItemData* Record() const;
  bool HasModel() const;
  void DrawPreview();
  void Subscribe();
  void DrawLists(const EquipRow& equip, uint32_t level);
  void OnEqpSucceed();
  void OnStrengthened();
  void OnShareShown(const bool& shown);
  void OnShopResult();
  void SetNumber(gui::Text text, int64_t value);

  LEventDispatcher& dispatcher_;
  NetManager& net_;
  const DataUtil& data_;
  const Texts& texts_;
  const PlayerManager& player_;
  const ItemManager& items_;
  UIShop& shop_;
  UISkinReset& reset_;
  Services host_;
  SkinRowContext rows_;

  uint32_t equipId_ = 0;
  const ShopGoodsRow* goods_ = nullptr;
  std::string stateName_;
  int origin_ = 0;
  bool buyPending_ = false;  // a purchase sent and not answered yet

  std::vector<SkinInfoElement> baseRows_;
  std::vector<SkillInfoElement> attrRows_;
  std::vector<SkillElement> skillRows_;
  std::string scratch_;
};

}  // namespace orbit
