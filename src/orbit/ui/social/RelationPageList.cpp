/*
 * Loads a relation list page by page and shows the result. RequestRelation records what it asks
 * for and sends it; OnPageAnswer accepts only the matching answer, replaces entries_ and calls
 * Show, which draws the rows or the empty state. The page buttons move curPage_ at once, and an
 * accepted answer with records sets it again from the page requested.
 */
#include "orbit/ui/social/RelationPageList.hpp"

#include <algorithm>
#include <array>

#include "orbit/data/PlayerRelationMgr.hpp"
#include "orbit/net/NetManager.hpp"
#include "orbit/platform/services/Log.hpp"
#include "orbit/protocol/MsgEnum.hpp"
#include "orbit/protocol/RelationMessages.hpp"
#include "orbit/ui/others/UIOtherPlayerInfo.hpp"
#include "orbit/util/LEventDispatcher.hpp"
#include "orbit/util/TextFormat.hpp"

namespace orbit {

RelationPageList::RelationPageList(const ScreenContext& context, UIOtherPlayerInfo& otherInfo,
                                   uint32_t persionType, std::string noneName,
                                   ListView::ItemClass rowClass)
    : UIBase(context.ui),
      context_(context),
      otherInfo_(otherInfo),
      persionType_(persionType),
      noneName_(std::move(noneName)),
      rowClass_(rowClass) {
  subscriptions_.Add(context_.dispatcher.On<&RelationPageList::OnPageAnswer>(
      MsgEnum::RELATION_ACK_CLIENT_RELATION_PAGE_RESULT, this));
}

void RelationPageList::Create() {
  Init(Layout<RelationPageList>{
      {"List", {Bind(&RelationPageList::list, "List", rowClass_)}},
      {"Widget", {Bind(&RelationPageList::none, noneName_)}},
      {"Text", {Bind(&RelationPageList::pageText, "PageText")}},
      {"Button",
       {Listen("BeforeButton", &RelationPageList::onBeforeClick),
        Listen("NextButton", &RelationPageList::onNextClick)}},
  });
}

void RelationPageList::Reset() {
  // The call is virtual, so a derived list's own steps run here too, such as UIFollowList hiding
  // its menu.
  RequestRelation(0);
}

void RelationPageList::RequestRelation(int page) {
  uint64_t self = context_.relations.SelfPlayerId();
  if (self == 0) {
    // Dropping the pending request keeps a late answer from filling the list that is being emptied
    // here.
    pending_ = false;
    entries_.clear();
    pageCount_ = 0;
    Show();
    return;
  }
  C2RRequestRelationPage request;
  request.uiPlayerId = self;
  request.uiPersionType = static_cast<uint8_t>(persionType_);
  request.uiCount = kPageSize;
  request.uiPage = static_cast<uint16_t>(page);
  // Overwrites the previous request's marks, so only the latest one can be matched in
  // OnPageAnswer.
  pending_ = true;
  pendingPlayer_ = self;
  pendingPage_ = page;
  context_.net.SendIM(MsgEnum::CLIENT_REQUEST_RELATION_RELATION_PAGE, request);
}

int RelationPageList::PageCountOf(uint32_t total) {
  // Whole pages plus a partial one, counted so that no total near the u32 maximum wraps: the
  // largest, 4294967295, is 536870912 pages, which an int holds.
  uint32_t pages = total / kPageSize + (total % kPageSize != 0 ? 1 : 0);
  // A total of 17 gives 2 whole pages and a partial one, so 3; a total of 0 is raised to 1.
  return std::max(1, static_cast<int>(pages));
}

void RelationPageList::OnPageAnswer(const R2CAckRelationPageResult& answer) {
  if (!pending_ || answer.uiPersionType != persionType_ || answer.uiPlayerId != pendingPlayer_ ||
      answer.uiPage != pendingPage_) {
    return;
  }
  pending_ = false;
  entries_.clear();
  entries_.reserve(answer.relations.size());
  for (const stPersion& record : answer.relations) {
    entries_.push_back(RelationEntry::From(record, context_.host.log));
  }
  pageCount_ = PageCountOf(answer.uiMaxItem);
  // Needed when page 0 is reloaded from a later page, since RequestRelation leaves curPage_ alone.
  // For an empty answer, Show sets it to 0.
  if (!entries_.empty()) curPage_ = pendingPage_;
  if (answer.uiPlayerId == context_.relations.SelfPlayerId()) {
    context_.relations.KeepRelationPage(persionType_, entries_);
  }
  Show();
}

void RelationPageList::Show() {
  if (!entries_.empty()) {
    none.SetActive(false);
    list.update(entries_);
    // Pages count from 0 inside and from 1 on screen: curPage_ 1 of 3 pages reads "2/3".
    std::string text = FormatNumber(curPage_ + 1);
    text += '/';
    AppendNumber(text, pageCount_);
    pageText.SetText(text);
    pageText.Object().SetActive(pageCount_ > 1);
  } else {
    list.update(std::array<const RelationEntry*, 0>{});
    none.SetActive(true);
    curPage_ = 0;
    pageText.Object().SetActive(false);
  }
}

void RelationPageList::onBeforeClick() {
  if (curPage_ == 0) return;
  // Moved before the answer arrives, so a second quick press asks for the page beyond this one.
  --curPage_;
  RequestRelation(curPage_);
}

void RelationPageList::onNextClick() {
  // With 3 pages the last index is 2. Before the first answer pageCount_ is 0, and 0 >= -1 stops
  // the press as well.
  if (curPage_ >= pageCount_ - 1) return;
  ++curPage_;
  RequestRelation(curPage_);
}

void RelationPageList::OpenAccount(uint64_t playerId) {
  otherInfo_.OpenFor(playerId);
}

}  // namespace orbit
