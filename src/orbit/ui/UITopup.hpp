#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "orbit/platform/gui/Text.hpp"
#include "orbit/platform/services/Log.hpp"
#include "orbit/platform/services/TesselMobileManager.hpp"
#include "orbit/tables/TableRows.hpp"
#include "orbit/ui/base/ListView.hpp"
#include "orbit/ui/base/UIBase.hpp"

namespace orbit {

class LEventDispatcher;
class PlayerManager;
class Texts;

// The top-up screen: the player's diamonds and the six currency packs. A pack is bought
// through the host's store; the new count arrives later with the player's data.
class UITopup final : public UIBase {
 public:
  static constexpr const char* kScreenId = "Menu/UI_Recharge";

  // What of the host it uses; the host lends each for the runtime's life.
  struct Services {
    Log& log;
    TesselMobileManager& mobile;
  };

  UITopup(UIManager& ui, const Texts& texts, LEventDispatcher& dispatcher, PlayerManager& player,
          Services host);

  void Create() override;
  void Reset() override;

  void OnDiamondChanged(const uint32_t& diamonds);
  // A pack was pressed. Not blocked until the store answers: the store's own purchase screen
  // stands in front of the game meanwhile, and nothing here follows a purchase.
  void Pay(std::string_view productId);
  std::string_view GoldUnit() const;

  gui::Text diamondText;
  ListView list;

 private:
  const Texts& texts_;
  LEventDispatcher& dispatcher_;
  PlayerManager& player_;
  Services host_;
  std::array<const GoldTopupRow*, 6> packs_{};
};

}  // namespace orbit
