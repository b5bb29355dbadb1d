/*
 * Drives the head picker. Reset fills the list with the head rows from the data tables, and a
 * row's press comes back through Choose as a change request. The press itself marks nothing: the
 * rows are filled again only when the change answer arrives, and each then compares its id with
 * CurrentHead().
 */
#include "orbit/ui/UIPlayerHeadList.hpp"

#include "orbit/config/DataUtil.hpp"
#include "orbit/data/HeadIconManager.hpp"
#include "orbit/data/PlayerManager.hpp"
#include "orbit/protocol/MsgEnum.hpp"
#include "orbit/ui/UIPlayerHeadItem.hpp"
#include "orbit/util/IsNil.hpp"
#include "orbit/util/LEventDispatcher.hpp"

namespace orbit {

UIPlayerHeadList::UIPlayerHeadList(UIManager& manager, LEventDispatcher& dispatcher,
                                   const DataUtil& data, const PlayerManager& player,
                                   HeadIconManager& heads)
    : UIBase(manager, std::string(kScreenId)),
      dispatcher_(dispatcher),
      data_(data),
      player_(player),
      heads_(heads) {
  HostHandler("closeUI", &UIPlayerHeadList::closeUI);
  ui.Register(*this);
  RegistMessage();
}

void UIPlayerHeadList::RegistMessage() {
  subscriptions_.Add(
      dispatcher_.On<&UIPlayerHeadList::OnHeadResult>(MsgEnum::LOGIN_ACK_CLIENT_HEAD_RESULT, this));
}

void UIPlayerHeadList::UnRegistMessage() {
  subscriptions_.Clear();
}

void UIPlayerHeadList::closeUI() {
  Close();
}

uint32_t UIPlayerHeadList::CurrentHead() const {
  return player_.GetHeadID();
}

void UIPlayerHeadList::Choose(uint32_t headId) {
  // A press on the head already in use is dropped here, so a request goes out only for a real
  // change.
  if (headId == 0 || headId == CurrentHead()) return;
  heads_.SendChangeHeadMsg(headId);
}

void UIPlayerHeadList::OnHeadResult() {
  // The constructor subscribes before Create has built any widgets, so an answer can find no tree
  // to draw on; Reset fills the list later.
  if (IsNil(gameObject)) return;  // drawn at the next showing
  list.update(data_.GetPlayerHeadList());
}

void UIPlayerHeadList::Create() {
  Init(Layout<UIPlayerHeadList>{
      {"Text_Language",
       {Bind(&UIPlayerHeadList::title, "Title", "UI_PlayerHead_headicon_title"),
        Bind(&UIPlayerHeadList::typeTitle, "TypeTitle", "UI_PlayerHead_type_title")}},
      {"List", {Bind(&UIPlayerHeadList::list, "List", ItemClass<UIPlayerHeadItem>(*this))}}});
}

void UIPlayerHeadList::Reset() {
  list.update(data_.GetPlayerHeadList());
}

}  // namespace orbit
