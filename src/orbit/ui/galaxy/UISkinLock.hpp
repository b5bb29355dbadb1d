#pragma once

#include <cstdint>

#include "orbit/platform/gui/Image.hpp"
#include "orbit/platform/services/Host.hpp"
#include "orbit/ui/base/UIBase.hpp"

namespace orbit {

class DataUtil;
class UISkinOccupyDisplay;

// The lock icon: a panel inside a host screen showing the skin a level unlocks. The host screen
// binds it with UIManager::RegisterPanel; the host calls CreateUI with a level.
class UISkinLock final : public UIBase {
 public:
  UISkinLock(UIManager& ui, const DataUtil& data, UISkinOccupyDisplay& display, Host host);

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
  Host host_;
  uint32_t itemId_ = 0;  // 0: none
};

}  // namespace orbit
