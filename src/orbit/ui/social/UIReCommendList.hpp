#pragma once

#include <vector>

#include "orbit/data/LBasePersion.hpp"
#include "orbit/ui/ScreenContext.hpp"
#include "orbit/ui/base/ListView.hpp"
#include "orbit/ui/base/UIBase.hpp"

namespace orbit {

struct R2CAckRecommendResult;

// The social hub's page of recommended players: every showing asks for six; the answer is
// handled for the whole run.
class UIReCommendList final : public UIBase {
 public:
  static constexpr const char* kPagePath = "Recommend";
  static constexpr uint16_t kCount = 6;

  explicit UIReCommendList(const ScreenContext& context);

  void Create() override;
  void Reset() override;
  void OnRecommend(const R2CAckRecommendResult& answer);

  const ScreenContext& Context() const { return context_; }
  const std::vector<LBasePersion>& Persons() const { return persons_; }

  ListView list;
  gui::GameObject none;

 private:
  const ScreenContext& context_;
  std::vector<LBasePersion> persons_;
  Subscriptions subscriptions_;  // for the controller's life
};

}  // namespace orbit
