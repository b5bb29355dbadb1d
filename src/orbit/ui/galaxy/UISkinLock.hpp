#pragma once

#include <cstdint>

#include "orbit/platform/gui/Image.hpp"
#include "orbit/platform/services/UGuiManager.hpp"
#include "orbit/ui/base/UIBase.hpp"

namespace orbit {

class DataUtil;
class UISkinOccupyDisplay;

// The lock icon: a panel inside a host screen showing the skin a level unlocks. The host screen
// binds it with UIManager::RegisterPanel; the host calls CreateUI with a level.
class UISkinLock final : public UIBase {
 public:
  // What of the host it uses; the host lends each for the runtime's life.
  struct Services {
    UGuiManager& gui;
  };

  UISkinLock(UIManager& ui, const DataUtil& data, UISkinOccupyDisplay& display, Services host);

  void CreateUI(int64_t level);
  void ClickEvent();
  uint32_t ShownId() const { return itemId_; }

  void Create() override;
  void Reset() override;

  gui::Image icon;

 private:
  void DrawIcon();

  const DataUtil& data_;
  UISkinOccupyDisplay& display_;
  Services host_;
  uint32_t itemId_ = 0;  // 0: none
};

}  // namespace orbit
