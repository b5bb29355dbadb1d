/*
 * Fills the recommendation page in two steps: Reset empties the rows and sends a request, and
 * OnRecommend later rebuilds them from the answer event. Both work on persons_, which is handed to
 * the list after each change. The subscription is made in the constructor, so answers are heard
 * independently of Reset.
 */
#include "orbit/ui/social/UIReCommendList.hpp"

#include "orbit/common/RelationEnums.hpp"
#include "orbit/data/PlayerRelationMgr.hpp"
#include "orbit/platform/services/Log.hpp"
#include "orbit/protocol/MsgEnum.hpp"
#include "orbit/protocol/RelationMessages.hpp"
#include "orbit/ui/social/ReCommendListItem.hpp"
#include "orbit/ui/social/RelationRowView.hpp"
#include "orbit/ui/social/UISocial.hpp"
#include "orbit/util/LEventDispatcher.hpp"
#include "orbit/util/TextFormat.hpp"

namespace orbit {

UIReCommendList::UIReCommendList(const ScreenContext& context)
    : UIBase(context.ui), context_(context) {
  subscriptions_.Add(context_.dispatcher.On<&UIReCommendList::OnRecommend>(
      MsgEnum::RELATION_ACK_CLIENT_RECOMMEND_RESULT, this));
  ui.RegisterPanel(UISocial::kScreenId, kPagePath, *this);
}

void UIReCommendList::Create() {
  Init(Layout<UIReCommendList>{
      {"List", {Bind(&UIReCommendList::list, "List", ItemClass<ReCommendListItem>(*this))}},
      {"Widget", {Bind(&UIReCommendList::none, "RecommendNone")}},
  });
}

void UIReCommendList::Reset() {
  // Dropping the old rows before asking keeps the previous recommendations from showing while the
  // answer is on its way.
  persons_.clear();
  list.update(persons_);
  context_.relations.RequestRecommend(kCount);
}

void UIReCommendList::OnRecommend(const R2CAckRecommendResult& answer) {
  if (answer.uiResult != common::RelationResult_Success) {
    context_.host.log.Print(
        PrintLine({"推荐失败 info.uiResult ======>>", uint64_t{answer.uiResult}}));
    return;
  }
  // Reached only on success, so a failed answer leaves the rows as they are.
  persons_.clear();
  for (const stBasePersion& record : answer.persions) {
    persons_.emplace_back().Fill(&record, context_.host.log);
  }
  if (persons_.empty()) {
    context_.host.log.Print("没有可推荐的玩家信息");
    none.SetActive(true);
  } else {
    none.SetActive(false);
  }
  list.update(persons_);
}

}  // namespace orbit
