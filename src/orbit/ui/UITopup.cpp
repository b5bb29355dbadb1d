/*
 * Lists the currency packs and keeps the diamond count current while the screen is shown. The
 * constructor looks the packs up once, Create hands them to the list, and Reset subscribes to the
 * diamond event. Pay only passes the product on; the count changes through the event alone.
 */
#include "orbit/ui/UITopup.hpp"

#include "orbit/data/PlayerManager.hpp"
#include "orbit/tables/TableLookup.hpp"
#include "orbit/texts/Texts.hpp"
#include "orbit/ui/TopupListItem.hpp"
#include "orbit/util/LEventDispatcher.hpp"
#include "orbit/util/TextFormat.hpp"

namespace orbit {

UITopup::UITopup(UIManager& manager, const Texts& texts, LEventDispatcher& dispatcher,
                 PlayerManager& player, Services host)
    : UIBase(manager, kScreenId),
      texts_(texts),
      dispatcher_(dispatcher),
      player_(player),
      host_(host) {
  HostHandler("Close", &UITopup::Close);
  // Packs "1" to "6", always in that order; a missing row ends the list there.
  for (size_t i = 0; i < packs_.size(); ++i) {
    // Table keys start at 1, so place 0 takes row "1" and place 5 row "6".
    packs_[i] = FindRow<GoldTopupRow>(TableKey(i + 1));
  }
}

void UITopup::Create() {
  Init(Layout<UITopup>{
      {"Text", {Bind(&UITopup::diamondText, "Diamond|Value")}},
      {"List", {Bind(&UITopup::list, "List", ItemClass<TopupListItem>(*this))}},
  });
  list.update(packs_);
}

void UITopup::Reset() {
  // Must come before UpdateDiamond, or the event it fires would be missed and the count not shown.
  whileShown.Add(dispatcher_.On<&UITopup::OnDiamondChanged>("EVENT_DIAMOND_CHANGED", this));
  player_.UpdateDiamond();  // fires the event with the current count
}

void UITopup::OnDiamondChanged(const uint32_t& diamonds) {
  diamondText.SetText(FormatNumber(diamonds));
}

void UITopup::Pay(std::string_view productId) {
  host_.log.Print("onItemBtnClick");
  host_.mobile.Pay(productId);
}

std::string_view UITopup::GoldUnit() const {
  return texts_.GetText("UITopup_GoldUnit");
}

}  // namespace orbit
