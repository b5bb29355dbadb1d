#pragma once

#include <optional>
#include <string>

#include "orbit/platform/gui/GameObject.hpp"
#include "orbit/ui/base/UIBase.hpp"
#include "orbit/ui/base/UIImage.hpp"

namespace orbit {

class LocalData;
class PlayerManager;

// The two-page picture guide. In the first-run mode it shows once per player id on this
// device, and only at level 1 or below; in the review mode (the menu's help) it always shows.
class UIGuide final : public UIBase {
 public:
  static constexpr const char* kScreenId = "Menu/UI_Guide";
  static constexpr int guiding = 0;  // UIGuideType
  static constexpr int seeing = 1;

  UIGuide(UIManager& ui, const PlayerManager& player, LocalData& localData);

  void Create() override;
  void Reset() override;

  // The mode keeps its value for the rest of the run; before the first call it is the
  // first-run mode.
  void setType(int mode) { type_ = mode; }
  void ChangeGuideTo1();
  void ChangeGuideTo2();
  void Switch();
  void Back();
  // "<player id>_guide_0": present once the first-run guide has been shown to the player.
  std::string MarkerKey() const;

  gui::GameObject guide1;
  gui::GameObject guide2;
  UIImage dot1;
  UIImage dot2;

 private:
  bool Reviewing() const { return type_ == seeing; }
  void ShowPage(bool first);

  const PlayerManager& player_;
  LocalData& localData_;
  std::optional<int> type_;
};

}  // namespace orbit
