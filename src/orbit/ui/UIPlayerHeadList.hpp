#pragma once

#include <string_view>

#include "orbit/platform/gui/Text.hpp"
#include "orbit/ui/base/ListView.hpp"
#include "orbit/ui/base/UIBase.hpp"
#include "orbit/ui/base/UIText.hpp"

namespace orbit {

class DataUtil;
class HeadIconManager;
class LEventDispatcher;
class PlayerManager;

// The head icons with the one in use marked; choosing another asks the server for the change.
// Its subscription to the change answer lasts the whole run.
class UIPlayerHeadList final : public UIBase {
 public:
  static constexpr std::string_view kScreenId = "Menu/UI_PlayerHead";

  UIPlayerHeadList(UIManager& ui, LEventDispatcher& dispatcher, const DataUtil& data,
                   const PlayerManager& player, HeadIconManager& heads);

  void RegistMessage();
  void UnRegistMessage();
  void closeUI();
  // A row's press with the head id it shows (0: a row without an icon, which does nothing).
  void Choose(uint32_t headId);
  // The change answer, whatever its result: the ring follows the player's head id.
  void OnHeadResult();

  void Create() override;
  void Reset() override;

  const DataUtil& Data() const { return data_; }
  uint32_t CurrentHead() const;

  UIText title;
  UIText typeTitle;
  ListView list;

 private:
  LEventDispatcher& dispatcher_;
  const DataUtil& data_;
  const PlayerManager& player_;
  HeadIconManager& heads_;
  Subscriptions subscriptions_;  // what RegistMessage made
};

}  // namespace orbit
