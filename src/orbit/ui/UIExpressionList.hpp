#pragma once

#include <string_view>

#include "orbit/ui/base/ListView.hpp"
#include "orbit/ui/base/UIBase.hpp"

namespace orbit {

class DataUtil;
class ExpressionMgr;

// The chat expressions; choosing one closes the picker and sends it through the host.
class UIExpressionList final : public UIBase {
 public:
  static constexpr std::string_view kScreenId = "Menu/UI_Expression";

  UIExpressionList(UIManager& ui, const DataUtil& data, ExpressionMgr& expressions);

  // Called by the host: opens the picker when it has no tree, else shows or hides it.
  void SetUIActive();
  void closeUI();
  // A row's press: its position in the list, from 1.
  void Choose(int position);

  void Create() override;
  void Reset() override;

  ListView list;

 private:
  const DataUtil& data_;
  ExpressionMgr& expressions_;
};

}  // namespace orbit
