#pragma once

#include "orbit/ui/base/ListView.hpp"
#include "orbit/ui/base/UIBase.hpp"

namespace orbit {

// Match partners have no data source: the page keeps an empty list and shows "MatchNone".
class UIMatchList final : public UIBase {
 public:
  static constexpr const char* kPagePath = "Match";

  explicit UIMatchList(UIManager& ui);
  void Create() override;
  void Reset() override;

  ListView list;
  gui::GameObject none;
};

}  // namespace orbit
