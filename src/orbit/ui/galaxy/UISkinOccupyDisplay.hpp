#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "orbit/platform/gui/GameObject.hpp"
#include "orbit/platform/gui/Text.hpp"
#include "orbit/platform/services/UGuiManager.hpp"
#include "orbit/ui/base/UIBase.hpp"
#include "orbit/ui/base/UIImage.hpp"

namespace orbit {

class DataUtil;
class PlayerManager;
class Texts;
class UISkinInfo;

// A card naming a skin: a preview of one still to unlock (mode 0) or the announcement of one
// just unlocked (mode 1, with the "new" badge). Pressing it opens the skin details.
class UISkinOccupyDisplay final : public UIBase {
 public:
  static constexpr std::string_view kScreenId = "Menu/UI_OccupyDisplay";

  // What of the host it uses; the host lends each for the runtime's life.
  struct Services {
    UGuiManager& gui;
  };

  UISkinOccupyDisplay(UIManager& ui, const DataUtil& data, const Texts& texts,
                      PlayerManager& player, UISkinInfo& skinInfo, Services host);

  // Preview of a skin to unlock.
  void CreateUI(uint32_t itemId);
  // Announcement of a skin unlocked; empties the player's list of newly unlocked goods.
  void ShowUnLockItem(uint32_t itemId);
  void ClickEvent();
  void RemoveUI();

  void Create() override;
  void Reset() override;

  int Mode() const { return mode_; }
  uint32_t ItemId() const { return itemId_; }

  gui::Text title;
  UIImage icon;
  gui::Text tips;
  gui::GameObject newBadge;

 private:
  const DataUtil& data_;
  const Texts& texts_;
  PlayerManager& player_;
  UISkinInfo& skinInfo_;
  Services host_;
  int mode_ = 0;
  uint32_t itemId_ = 0;
  std::string title_;
  std::string scratch_;
};

}  // namespace orbit
