#pragma once

// The requests orbit-load makes, each with the message the server answers it with and the
// channel it goes on. orbit-echo answers each request with its kind's answer identifier, so
// the same generator measures the server and the floor.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "orbit/platform/services/HostTransport.hpp"
#include "orbit/protocol/MsgEnum.hpp"

namespace orbit::load {

enum class Kind : uint8_t {
  Heartbeat,
  Ranking,       // a page of the trophy ranking
  RelationPage,  // a page of the player's follows
  Seek,          // seek another player by id
  Follow,        // follow or unfollow another player, in turn
  Purchase,      // the next goods the player may buy
  Equip,         // put on the skin at the first bag grid
  Strengthen,    // strengthen the missile in use, resetting it now and then
};

struct KindInfo {
  Kind kind;
  std::string_view name;
  MsgEnum request;
  MsgEnum answer;
  Channel channel;
};

inline constexpr std::array<KindInfo, 8> kKinds = {{
    {Kind::Heartbeat, "heartbeat", MsgEnum::CLIENT_AND_LOGIN_HEART_BEAT,
     MsgEnum::LOGIN_ACK_CLIENT_HEART_BEAT, Channel::Game},
    {Kind::Ranking, "ranking", MsgEnum::CLIENT_REQUEST_LOGIN_RANKLIST,
     MsgEnum::LOGIN_ACK_CLIENT_RANKLIST_RESULT, Channel::Game},
    {Kind::RelationPage, "relation-page", MsgEnum::CLIENT_REQUEST_RELATION_RELATION_PAGE,
     MsgEnum::RELATION_ACK_CLIENT_RELATION_PAGE_RESULT, Channel::IM},
    {Kind::Seek, "seek", MsgEnum::CLIENT_REQUEST_RELATION_SEEKBYID,
     MsgEnum::RELATION_ACK_CLIENT_SEEKBYID_RESULT, Channel::IM},
    {Kind::Follow, "follow", MsgEnum::CLIENT_REQUEST_RELATION_HANDLE_RELATION,
     MsgEnum::RELATION_ACK_CLIENT_HANDLE_RELATION_RESULT, Channel::IM},
    {Kind::Purchase, "purchase", MsgEnum::CLIENT_REQUEST_LOGIN_HANDLE_SHOP,
     MsgEnum::LOGIN_ACK_CLIENT_HANDLE_SHOP_RESULT, Channel::Game},
    {Kind::Equip, "equip", MsgEnum::CLIENT_REQUEST_LOGIN_MOVE_ITEM,
     MsgEnum::LOGIN_ACK_CLIENT_MOVE_ITEM_RESULT, Channel::Game},
    {Kind::Strengthen, "strengthen", MsgEnum::CLIENT_REQUEST_LOGIN_EQUIP_STRENGTHEN,
     MsgEnum::LOGIN_ACK_CLIENT_EQUIP_STRENGTHEN, Channel::Game},
}};

inline constexpr size_t kKindCount = kKinds.size();

inline const KindInfo& InfoOf(Kind k) {
  return kKinds[static_cast<size_t>(k)];
}

inline std::optional<Kind> KindNamed(std::string_view name) {
  for (const KindInfo& k : kKinds) {
    if (k.name == name) return k.kind;
  }
  return std::nullopt;
}

// The answer identifier of a request identifier (orbit-echo's mapping), if it is a kind's.
inline std::optional<uint16_t> AnswerOf(uint16_t request) {
  for (const KindInfo& k : kKinds) {
    if (ToWire(k.request) == request) return ToWire(k.answer);
  }
  return std::nullopt;
}

}  // namespace orbit::load
