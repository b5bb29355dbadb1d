/*
 * Draws the skin and weapon in use, their attributes and their skills, and redraws them when
 * equipment is changed or strengthened. Create prepares the two row pools, which must exist before
 * Reset draws into them. Reset draws everything and then subscribes to the events. The open_ flag
 * tells a real close from being hidden by the shop, and refresh_ marks the one draw that may
 * switch between icon and model.
 */
#include "orbit/ui/UIPlayerAttr.hpp"

#include "orbit/config/DataUtil.hpp"
#include "orbit/data/PlayerManager.hpp"
#include "orbit/platform/services/Log.hpp"
#include "orbit/tables/TableLookup.hpp"
#include "orbit/tables/TableRows.hpp"
#include "orbit/texts/Texts.hpp"
#include "orbit/ui/UIAccountInfo.hpp"
#include "orbit/ui/base/UIManager.hpp"
#include "orbit/ui/shop/SkinPreview.hpp"
#include "orbit/ui/shop/UISkinInfo.hpp"
#include "orbit/util/LEventDispatcher.hpp"
#include "orbit/util/TextFormat.hpp"

namespace orbit {

namespace {

constexpr const char* kAttrOpenOrClose = "UIPlayerAttr_OpenOrClose";
constexpr const char* kShopOpenOrClose = "UIShop_OpenOrClose";
constexpr const char* kStrengthened = "EquipStrengthen_Success";
constexpr const char* kEquipped = "SkinManager_EqpSucceed";

}  // namespace

UIPlayerAttr::UIPlayerAttr(const ScreenContext& context, UITipsDesc& tips, UISkinInfo& details)
    : UIBase(context.ui),
      context_(context),
      rows_{context.data, context.texts, tips},
      details_(details) {
  // The page is registered under the profile's screen id and its own path, as it has no screen id
  // to be opened by.
  ui.RegisterPanel(UIAccountInfo::kScreenId, kPagePath, *this);
  HostHandler("ClickSkin", &UIPlayerAttr::ClickSkin);
  HostHandler("ClickArmy", &UIPlayerAttr::ClickArmy);
}

void UIPlayerAttr::Create() {
  Init(Layout<UIPlayerAttr>{
      {"Text",
       {Bind(&UIPlayerAttr::skinName, "Skin|Name"), Bind(&UIPlayerAttr::armyName, "Army|Name")}},
      {"Image",
       {Bind(&UIPlayerAttr::skinIcon, "Skin|Icon"), Bind(&UIPlayerAttr::armyIcon, "Army|Icon")}},
      {"Widget",
       {Bind(&UIPlayerAttr::skinModel, "Skin|Model"), Bind(&UIPlayerAttr::armyModel, "Army|Model"),
        Bind(&UIPlayerAttr::attrTemplate, "AttrList|attrItem"),
        Bind(&UIPlayerAttr::skillTemplate, "SkillList|skillItem")}},
  });
  // The templates serve only as patterns for the pooled rows, so they are hidden themselves.
  attrTemplate.SetActive(false);
  skillTemplate.SetActive(false);
  ui.SetItemList(kAttrPool, attrTemplate, PoolItemClassOf<SkillInfoItem>);
  ui.SetItemList(kSkillPool, skillTemplate, PoolItemClassOf<SkillItem>);
}

void UIPlayerAttr::Reset() {
  // Set only for the draw in this method. Redraws caused by events leave the visibility of icons
  // and models alone, so a model hidden while the details are shown is not brought back by an
  // equip event.
  refresh_ = true;
  open_ = true;
  UpdateUI();
  Subscribe();
  refresh_ = false;
}

void UIPlayerAttr::OnHide() {
  // Hidden by the shop, the page keeps listening so it can come back when the shop closes.
  if (open_) Unsubscribe();
}

void UIPlayerAttr::Subscribe() {
  LEventDispatcher& d = context_.dispatcher;
  subscriptions_.Add(d.On<&UIPlayerAttr::OnAttrOpenOrClose>(kAttrOpenOrClose, this));
  subscriptions_.Add(d.On<&UIPlayerAttr::OnShopOpenOrClose>(kShopOpenOrClose, this));
  // Both equipment events lead to a full redraw, since a new skin can change the previews,
  // attributes and skills together.
  subscriptions_.Add(d.On<&UIPlayerAttr::UpdateUI>(kStrengthened, this));
  subscriptions_.Add(d.On<&UIPlayerAttr::UpdateUI>(kEquipped, this));
}

void UIPlayerAttr::Unsubscribe() {
  subscriptions_.Clear();
}

void UIPlayerAttr::UpdateUI() {
  DrawSkin(context_.player.GetSkinID(), skinName, skinIcon, skinModel);
  DrawSkin(context_.player.GetWeaponID(), armyName, armyIcon, armyModel);
  DrawAttrs();
  DrawSkills();
}

void UIPlayerAttr::DrawSkin(uint32_t equipId, gui::Text name, UIImage& icon,
                            gui::GameObject model) {
  const EquipRow* row = context_.data.GetEquipData(TableKey(equipId));
  // An id without an equipment row leaves the previous name and preview in place.
  if (row == nullptr) return;
  const ShopGoodsRow* goods = FindRow<ShopGoodsRow>(TableKey(row->uiShopItemId));
  // A skin without goods row (some missiles) has no model: it shows its icon.
  bool animated = goods != nullptr && goods->uiIsAnimation == 1;
  // Exactly one of the two is shown: the model when the goods row has uiIsAnimation 1, the icon
  // for another value or no goods row.
  if (refresh_) {
    icon.SetActive(!animated);
    model.SetActive(animated);
  }
  DrawSkinPreview(context_.host.gui, row, animated, icon, model);
  name.SetText(context_.texts.GetText(row->Name));
}

void UIPlayerAttr::DrawAttrs() {
  std::span<const uint32_t> ids = context_.player.GetSkinAttrs();
  attrTexts_.clear();
  attrTexts_.reserve(ids.size() * 2);  // no reallocation: the pairs below point into these
  attrRows_.clear();
  for (uint32_t id : ids) {
    attrTexts_.push_back(FormatNumber(id));
    // An attribute without a value is listed with 0, which also keeps the texts in pairs.
    attrTexts_.push_back(FormatNumber(context_.player.GetSkinAttrValue(id).value_or(0)));
  }
  // Texts are stored as id, value, id, value: two attributes give four texts, and the rows take 0
  // with 1 and 2 with 3. Rows are made only once all the texts are in place.
  for (size_t i = 0; i + 1 < attrTexts_.size(); i += 2) {
    attrRows_.push_back({&rows_, AttrPair{attrTexts_[i], attrTexts_[i + 1]}});
  }
  ui.UpdateItemList(kAttrPool, attrRows_);
}

void UIPlayerAttr::DrawSkills() {
  skillRows_.clear();
  // The skin's skills come first, then the weapon's, in one list; a skill that both have appears
  // twice.
  for (uint32_t equipId : {context_.player.GetSkinID(), context_.player.GetWeaponID()}) {
    for (std::string_view skill : context_.data.GetSkills(TableKey(equipId))) {
      skillRows_.push_back({&rows_, skill});
    }
  }
  ui.UpdateItemList(kSkillPool, skillRows_);
}

void UIPlayerAttr::ClickSkin() {
  OpenDetails(context_.player.GetSkinID());
}

void UIPlayerAttr::ClickArmy() {
  OpenDetails(context_.player.GetWeaponID());
}

void UIPlayerAttr::OpenDetails(uint32_t equipId) {
  details_.SetDataAndOpen(equipId, "Used", 0);
}

void UIPlayerAttr::OnAttrOpenOrClose(const bool& detailsShown) {
  // Only the models are hidden while the details are shown; icons and texts stay as they are.
  skinModel.SetActive(!detailsShown);
  armyModel.SetActive(!detailsShown);
}

void UIPlayerAttr::OnShopOpenOrClose(const bool& shopShown) {
  // Changed before the object is hidden, so that OnHide finds it false and keeps the
  // subscriptions. Without them the page would miss the event that shows it again.
  open_ = !shopShown;
  gameObject.SetActive(!shopShown);
}

}  // namespace orbit
