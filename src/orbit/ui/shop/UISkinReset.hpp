#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "orbit/common/ItemEnums.hpp"
#include "orbit/platform/gui/Text.hpp"
#include "orbit/platform/services/Log.hpp"
#include "orbit/platform/services/NoticeTextMgr.hpp"
#include "orbit/ui/base/UIBase.hpp"
#include "orbit/ui/base/UIText.hpp"

namespace orbit {

class DataUtil;
class ItemManager;
class LEventDispatcher;
class NetManager;
class PlayerManager;
class Texts;

// The reset panel of a strengthened skin: a free reset returns part of what strengthening cost,
// a paid one all of it. Opened on the top layer; closes when the reset succeeds.
class UISkinReset final : public UIBase {
 public:
  static constexpr std::string_view kScreenId = "Menu/UI_SkinReset";

  // What of the host it uses; the host lends each for the runtime's life.
  struct Services {
    Log& log;
    NoticeTextMgr& hudTextMgr;
  };

  UISkinReset(UIManager& ui, LEventDispatcher& dispatcher, NetManager& net, const DataUtil& data,
              const Texts& texts, const PlayerManager& player, const ItemManager& items,
              Services host);

  void CreateUI(uint32_t equipmentId);
  void FreeResetEvent();
  void SpendResetEvent();
  bool SpendPending() const { return spendPending_; }

  void Create() override;
  void Reset() override;
  void OnHide() override;
  void Redraw() override;

  UIText title;
  UIText freeLabel;
  UIText payLabel;
  UIText tips;
  gui::Text payPrice;
  gui::Text freeTip;
  gui::Text payTip;

 private:
  // The grid position of the skin's record, or false (logged) when the inventory has none or
  // the level is past the strengthening table.
  bool Target(uint16_t& grid) const;
  void Send(common::eStrengthenType type, uint16_t grid);
  void OnStrengthened();
  void OnStrengthenAnswer();

  LEventDispatcher& dispatcher_;
  NetManager& net_;
  const DataUtil& data_;
  const Texts& texts_;
  const PlayerManager& player_;
  const ItemManager& items_;
  Services host_;
  uint32_t equipId_ = 0;
  bool spendPending_ = false;  // a paid reset sent and not answered yet
  std::string scratch_;
};

}  // namespace orbit
