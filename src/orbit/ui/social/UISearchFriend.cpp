/*
 * Runs a search by id as a request and a matching answer: the click handler checks the typed text,
 * stores the id in asked_ and sends it, and OnSeek accepts an answer only while that id is
 * pending. An accepted success fills found_, which the result panel shows and the follow button
 * acts on. Reset drops both, so an answer that arrives after it is ignored until a new search is
 * sent.
 */
#include "orbit/ui/social/UISearchFriend.hpp"

#include "orbit/common/RelationEnums.hpp"
#include "orbit/config/DataUtil.hpp"
#include "orbit/data/PlayerManager.hpp"
#include "orbit/data/PlayerRelationMgr.hpp"
#include "orbit/net/NetManager.hpp"
#include "orbit/platform/services/Log.hpp"
#include "orbit/protocol/MsgEnum.hpp"
#include "orbit/protocol/RelationMessages.hpp"
#include "orbit/texts/Texts.hpp"
#include "orbit/ui/social/UISocial.hpp"
#include "orbit/util/LEventDispatcher.hpp"
#include "orbit/util/Notice.hpp"
#include "orbit/util/TextFormat.hpp"

namespace orbit {

UISearchFriend::UISearchFriend(const ScreenContext& context)
    : UIBase(context.ui), context_(context) {
  subscriptions_.Add(context_.dispatcher.On<&UISearchFriend::OnSeek>(
      MsgEnum::RELATION_ACK_CLIENT_SEEKBYID_RESULT, this));
  ui.RegisterPanel(UISocial::kScreenId, kPagePath, *this);
}

void UISearchFriend::Create() {
  Init(Layout<UISearchFriend>{
      {"InputField", {Bind(&UISearchFriend::input, "SearchInput")}},
      {"Widget", {Bind(&UISearchFriend::result, "Result")}},
      {"Text", {Bind(&UISearchFriend::resultName, "Result|Name")}},
      {"Image", {Bind(&UISearchFriend::resultHeadImage, "Result|Head")}},
      {"BarcodeCam", {Bind(&UISearchFriend::code, "QRCode")}},
      {"Button",
       {Listen("SearchButton", &UISearchFriend::onSearchBtnClick),
        Listen("Result|CloseButton", &UISearchFriend::onSearchUICloseBtnClick),
        Listen("Result|FollowButton", &UISearchFriend::onFollowBtnClick),
        Listen("ScanButton", &UISearchFriend::onClickQRCode),
        Listen("AddressButton", &UISearchFriend::onAddressBtnClick),
        Listen("RadarButton", &UISearchFriend::onRadarBtnClick),
        Listen("ShakeButton", &UISearchFriend::onShakeBtnClick)}},
  });
  resultHead_ = UIHeadIcon(resultHeadImage);
}

void UISearchFriend::Reset() {
  found_.reset();
  asked_.reset();
  input.SetText({});
  result.SetActive(false);
  context_.host.gui.SetContent(code, U64ToText(context_.player.GetAccountID()));
}

std::optional<uint64_t> UISearchFriend::ParseTypedId(std::string_view text) {
  // For "  42 " the first non-space is at index 2 and the last at 3, so the length is 3 - 2 + 1 =
  // 2 and "42" is parsed. A text of spaces alone returns early, because npos is no valid start for
  // substr.
  size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  uint64_t id = 0;
  if (!ParseU64(text, id)) return std::nullopt;
  return id;
}

void UISearchFriend::onSearchBtnClick() {
  std::string_view typed = input.GetText();
  // ParseTypedId gives no value for blank text and for bad text alike, so blank input is caught
  // first to get its own notice.
  if (typed.find_first_not_of(' ') == std::string_view::npos) {
    ShowNotice(context_.host.floatTextMgr, context_.texts.GetText("UISearchFriend_EnterPlayerId"));
    return;
  }
  std::optional<uint64_t> id = ParseTypedId(typed);
  if (!id) {
    ShowNotice(context_.host.floatTextMgr, context_.texts.GetText("UISearchFriend_BadId"));
    return;
  }
  if (*id == context_.relations.SelfPlayerId()) {
    ShowNotice(context_.host.floatTextMgr, context_.texts.GetText("UISearchFriend_SearchSelf"));
    return;
  }
  // Overwrites an id still pending, so after searching 5 and then 7 the answer for 5 is dropped in
  // OnSeek.
  asked_ = *id;
  context_.net.SendIM(MsgEnum::CLIENT_REQUEST_RELATION_SEEKBYID, C2RRequestSeekByID{*id});
}

void UISearchFriend::OnSeek(const R2CAckSeekByIDResult& answer) {
  // Another request's answer (the profile page seeks too, or an earlier search) is not ours.
  if (!asked_ || answer.basepersion.uiPlayerId != *asked_) return;
  // Clearing the pending id makes a repeated answer for it fall out at the check above; clearing
  // found_ before the result test leaves the follow button nothing to act on after a failed
  // search.
  asked_.reset();
  found_.reset();
  if (answer.uiResult != common::RelationResult_Success) {
    context_.host.log.Print(PrintLine({"查询失败", uint64_t{answer.uiResult}}));
    ShowNotice(context_.host.floatTextMgr, context_.texts.GetText("UISearchFriend_SearchFailed"));
    return;
  }
  found_.emplace().Fill(&answer.basepersion, context_.host.log);
  resultName.SetText(found_->name);
  resultHead_.Show(context_.data, found_->headID);
  result.SetActive(true);
}

void UISearchFriend::onSearchUICloseBtnClick() {
  // Only hides the panel; found_ stays until the next accepted answer or Reset.
  result.SetActive(false);
}

void UISearchFriend::onFollowBtnClick() {
  if (!found_) return;
  context_.relations.RequestRelation(found_->playerId, common::HandleRelationType_Concerned);
}

void UISearchFriend::onClickQRCode() {
  context_.host.gui.ShowQRScanner();
}

void UISearchFriend::NotReady() {
  ShowNotice(context_.host.floatTextMgr, context_.texts.GetText("UISearchFriend_NotOpenYet"));
}

void UISearchFriend::onAddressBtnClick() {
  NotReady();
}

void UISearchFriend::onRadarBtnClick() {
  NotReady();
}

void UISearchFriend::onShakeBtnClick() {
  NotReady();
}

}  // namespace orbit
