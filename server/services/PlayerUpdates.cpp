/*
 * Builds the messages that keep a client's copy of the player current and sends them on its
 * connection. Nothing is loaded or stored here: callers pass records already changed, the rules
 * functions turn them into protocol records, and the context supplies tables and clock.
 */
#include "server/services/PlayerUpdates.hpp"

#include <algorithm>

#include "orbit/protocol/LoginMessages.hpp"
#include "server/net/Connection.hpp"

namespace orbit::server {

void PlayerUpdates::SendAvatarUpdate(Connection& c, uint32_t type, int64_t value) const {
  c.Send(MsgEnum::LOGIN_NOTIFY_CLIENT_AVATAR_INFO,
         L2CUpdateAvatarInfo{.uiType = static_cast<uint16_t>(type),
                             .uiValue = static_cast<uint32_t>(std::max<int64_t>(value, 0))});
}

void PlayerUpdates::SendItems(Connection& c, const std::vector<ItemRecord>& changed) const {
  // A request that changed no items sends no message.
  if (changed.empty()) return;
  c.Send(MsgEnum::LOGIN_NOTIFY_CLIENT_UPDATE_ITEM,
         L2CNotifyUpdateItem{.sItemInfoVec = rules::ItemInfos(changed)});
}

// Takes the full item list, not just the changed ones, because the message holds totals over the
// worn items.
void PlayerUpdates::SendAttributes(Connection& c, const std::vector<ItemRecord>& items) const {
  c.Send(MsgEnum::LOGIN_SEND_CLIENT_ATTR_INFO,
         L2CSendClientAttrInfo{.attr = rules::Attributes(context_.tables(), items)});
}

// The avatar first: the client sorts the shop by the level it holds when the inventory comes.
void PlayerUpdates::SendWholePlayer(Connection& c, const PlayerState& p) const {
  c.Send(
      MsgEnum::LOGIN_SEND_CLIENT_AVATAR_INFO,
      L2CSendAvatarInfo{.AvatarInfo = rules::AvatarInfo(p.avatar, context_.Week(), context_.Day()),
                        .uiServerTime = static_cast<uint32_t>(context_.NowSeconds()),
                        .uiTimeZone = 0});
  c.Send(MsgEnum::LOGIN_SEND_CLIENT_ITEM_INFO,
         L2CSendItemInfo{.sItemInfoVec = rules::ItemInfos(p.items)});
  SendAttributes(c, p.items);
}

}  // namespace orbit::server
