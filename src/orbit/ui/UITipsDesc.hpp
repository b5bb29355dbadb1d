#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "orbit/platform/gui/GameObject.hpp"
#include "orbit/platform/gui/Text.hpp"
#include "orbit/platform/gui/Vec3.hpp"
#include "orbit/ui/base/UIBase.hpp"

namespace orbit {

// A bubble with one text, placed where the caller says: attribute descriptions, the trophy hint.
// A position once given stays until another of the same kind replaces it.
class UITipsDesc final : public UIBase {
 public:
  static constexpr std::string_view kScreenId = "Common/UI_TipsDesc";

  explicit UITipsDesc(UIManager& ui);

  void ShowTips(std::string_view text, gui::Vec3 localPosition);
  void ShowTips_Pos(std::string_view text, gui::Vec3 worldPosition);

  void Create() override;
  void Reset() override;

  gui::GameObject content;
  gui::Text tipsText;

 private:
  std::string text_;
  std::optional<gui::Vec3> local_;
  std::optional<gui::Vec3> world_;
};

}  // namespace orbit
