/*
 * Toggles the expression picker, fills its list from the table, and turns a pressed row into a
 * message to the host. The row calls Choose with its position, which closes the picker and then
 * sends.
 */
#include "orbit/ui/UIExpressionList.hpp"

#include "orbit/config/DataUtil.hpp"
#include "orbit/platform/services/ExpressionMgr.hpp"
#include "orbit/ui/UIExpressionItem.hpp"
#include "orbit/util/IsNil.hpp"
#include "orbit/util/TextFormat.hpp"

namespace orbit {

UIExpressionList::UIExpressionList(UIManager& manager, const DataUtil& data,
                                   ExpressionMgr& expressions)
    : UIBase(manager, std::string(kScreenId)), data_(data), expressions_(expressions) {
  HostHandler("closeUI", &UIExpressionList::closeUI);
  ui.Register(*this);
}

void UIExpressionList::SetUIActive() {
  // The nil test comes first because there may be no object yet to ask whether it is active.
  if (IsNil(gameObject) || !gameObject.ActiveSelf()) {
    Open();
  } else {
    Close();
  }
}

void UIExpressionList::closeUI() {
  Close();
}

void UIExpressionList::Choose(int position) {
  closeUI();
  std::string index;
  // The host takes the position as decimal text, so 3 is sent as "3".
  AppendInteger(index, position);
  expressions_.SendExpression(index);
}

void UIExpressionList::Create() {
  Init(Layout<UIExpressionList>{
      {"List", {Bind(&UIExpressionList::list, "List", ItemClass<UIExpressionItem>(*this))}}});
}

void UIExpressionList::Reset() {
  list.update(data_.GetExpressionDataList());
}

}  // namespace orbit
