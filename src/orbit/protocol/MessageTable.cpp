#include "orbit/protocol/MessageTable.hpp"

#include <algorithm>
#include <array>

#include "orbit/protocol/CommonRecords.hpp"
#include "orbit/protocol/GameMessages.hpp"
#include "orbit/protocol/LoginMessages.hpp"
#include "orbit/protocol/RelationMessages.hpp"

namespace orbit {

namespace {

// clang-format off
#define ORBIT_ROW(id, channel, Type) \
  MessageTableRow { MsgEnum::id, #id, Channel::channel, &CodecEntryOf<Type>() }
// clang-format on

// Sorted by identifier; the definitions without a codec entry (1003, 1004, 1009, 1010) are
// deliberately absent.
constexpr std::array kRows{
    ORBIT_ROW(CLIENT_AND_LOGIN_HEART_BEAT, Game, NullStruct),
    ORBIT_ROW(LOGIN_ACK_CLIENT_HEART_BEAT, Game, NullStruct),
    ORBIT_ROW(CLIENT_REQUEST_LOGIN_CREATE_ACCOUNT, Game, C2LAccountCreate),
    ORBIT_ROW(LOGIN_ACK_CLIENT_CREATE_ACCOUNT, Game, L2CAccountCreateResult),
    ORBIT_ROW(CLIENT_REQUEST_LOGIN_GUEST_LOGIN, Game, C2LGuestLogin),
    ORBIT_ROW(LOGIN_ACK_CLIENT_GUEST_LOGIN_RESULT, Game, L2CGuestLoginResult),
    ORBIT_ROW(CLIENT_REQUEST_LOGIN_QVSDK_LOGIN, Game, C2LQvSdkLogin),
    ORBIT_ROW(LOGIN_ACK_CLIENT_GUEST_QVSDK_RESULT, Game, L2CQvSdkLoginResult),
    ORBIT_ROW(CLIENT_REQUEST_LOGIN_ENTER, Game, C2LRequestEnter),
    ORBIT_ROW(LOGIN_ACK_CLIENT_ENTER_RESULT, Game, L2CAckEnterResult),
    ORBIT_ROW(LOGIN_SEND_CLIENT_AVATAR_INFO, Game, L2CSendAvatarInfo),
    ORBIT_ROW(LOGIN_NOTIFY_CLIENT_AVATAR_INFO, Game, L2CUpdateAvatarInfo),
    ORBIT_ROW(CLIENT_REQUEST_LOGIN_SET_NAME, Game, C2LRequestSetName),
    ORBIT_ROW(LOGIN_ACK_CLIENT_SET_NAME_RESULT, Game, L2CAckSetNameResult),
    ORBIT_ROW(CLIENT_REQUEST_LOGIN_HANDLE_ROOM, Game, C2LRequestHandleRoom),
    ORBIT_ROW(LOGIN_ACK_CLIENT_HANDLE_ROOM_RESULT, Game, L2CAckHandleRoomResult),
    ORBIT_ROW(LOGIN_NOTIFY_CLIENT_ENTER_ROOM, Game, L2CNotifyEnterRoom),
    ORBIT_ROW(CLIENT_REQUEST_LOGIN_RANKLIST, Game, C2LRequestRankList),
    ORBIT_ROW(LOGIN_ACK_CLIENT_RANKLIST_RESULT, Game, L2CAckRankListResult),
    ORBIT_ROW(LOGIN_SEND_CLIENT_ITEM_INFO, Game, L2CSendItemInfo),
    ORBIT_ROW(LOGIN_NOTIFY_CLIENT_UPDATE_ITEM, Game, L2CNotifyUpdateItem),
    ORBIT_ROW(CLIENT_REQUEST_LOGIN_MOVE_ITEM, Game, C2LRequestMoveItem),
    ORBIT_ROW(CLIENT_REQUEST_LOGIN_HANDLE_HEAD, Game, C2LReqeustHandleHead),
    ORBIT_ROW(LOGIN_ACK_CLIENT_HEAD_RESULT, Game, L2CAckHeadResult),
    ORBIT_ROW(LOGIN_SEND_CLIENT_ATTR_INFO, Game, L2CSendClientAttrInfo),
    ORBIT_ROW(LOGIN_ACK_CLIENT_MOVE_ITEM_RESULT, Game, L2CAckMoveItemResult),
    ORBIT_ROW(CLIENT_REQUEST_LOGIN_HANDLE_SHOP, Game, C2LRequestHandleShop),
    ORBIT_ROW(LOGIN_ACK_CLIENT_HANDLE_SHOP_RESULT, Game, L2CAckHandleShopResult),
    ORBIT_ROW(CLIENT_REQUEST_LOGIN_QUERY_SHARE, Game, C2LRequestQueryShare),
    ORBIT_ROW(LOGIN_ACK_CLIENT_QUERY_SHARE_RESULT, Game, L2CAckQueryShareResult),
    ORBIT_ROW(CLIENT_REQUEST_LOGIN_EQUIP_STRENGTHEN, Game, C2LRequestEquipStrengthen),
    ORBIT_ROW(LOGIN_ACK_CLIENT_EQUIP_STRENGTHEN, Game, L2CAckEquipStrengthen),
    ORBIT_ROW(CLIENT_NOTIFY_LOGIN_GUIDE_OVER, Game, C2LNotifyGuideOver),
    ORBIT_ROW(CLIENT_REQUEST_LOGIN_VERIFY_PAY_PLATFORM_IOS, Game, C2LVerifyPayPlatformIos),
    ORBIT_ROW(LOGIN_ACK_CLIENT_VERIFY_PAY_PLATFORM_IOS_RESULT, Game,
              L2CVerifyPayPlatformIosResoult),
    ORBIT_ROW(CLIENT_REQUEST_GAME_ENTER_SERVER, Game, C2GEnterServerInfo),
    ORBIT_ROW(CLIENT_REQUEST_GAME_CREATE_ROLE, Game, C2GReqCreateRoleInfo),
    ORBIT_ROW(GAME_NOTIFY_CLIENT_ENTER_WORLD, Game, G2CEnterWorldInfo),
    ORBIT_ROW(CLIENT_REQUEST_GAME_ENTER_SIMPLE_SCENE, Game, C2GRequestEnterSimpleScene),
    ORBIT_ROW(GAME_ACK_CLIENT_ENTER_SIMPLE_SCENE_RESULT, Game, G2CAckEnterSimpleSceneResult),
    ORBIT_ROW(GAME_ACK_CLIENT_HANDLE_SIMPLE_SCENE_RESULT, Game, G2CAckHandleSimpleSceneResult),
    ORBIT_ROW(GAME_ACK_CLIENT_ELIMINATE, Game, G2CAckClientEliminate),
    ORBIT_ROW(GAME_NOTIFY_CLIENT_UPDATE_AVATAR_INFO, Game, G2CUpdateAvatarInfo),
    ORBIT_ROW(GAME_SEND_CLIENT_ATTR_INFO, Game, G2CSendClientAttrInfo),
    ORBIT_ROW(GAME_ACK_CLIENT_DIE_INFO, Game, G2CAckClientDieInfo),
    ORBIT_ROW(CLIENT_REQUEST_GAME_ALL_RANKLIST, Game, C2GReqAllRankList),
    ORBIT_ROW(GAME_ACK_CLIENT_ALL_RANKLIST, Game, G2CAckAllRankList),
    ORBIT_ROW(CLIENT_REQUEST_RELATION_ENTER, IM, C2RRequestEnterRelation),
    ORBIT_ROW(RELATION_ACK_CLIENT_ENTER_RESULT, IM, R2CAckEnterRelationResult),
    ORBIT_ROW(RELATION_SEND_CLIENT_PLAYER_INFO, IM, R2CSendClientPlayerInfo),
    ORBIT_ROW(RELATION_SEND_CLIENT_RELATION_INFO, IM, R2CSendClientRelationInfo),
    ORBIT_ROW(RELATION_NOTIFY_CLIENT_PERSION_INFO, IM, R2CNotifyClientPersionInfo),
    ORBIT_ROW(CLIENT_REQUEST_RELATION_UPDATE_INFO, IM, C2RRequestUpdateInfo),
    ORBIT_ROW(RELATION_NOTIFY_CLIENT_UPDATE_INFO, IM, R2CNotifyClientUpdateInfo),
    ORBIT_ROW(CLIENT_REQUEST_RELATION_HANDLE_RELATION, IM, C2RRequestHandleRelation),
    ORBIT_ROW(RELATION_ACK_CLIENT_HANDLE_RELATION_RESULT, IM, R2CAckHandleRelationResult),
    ORBIT_ROW(CLIENT_REQUEST_RELATION_RECOMMEND, IM, C2RRequestRecommend),
    ORBIT_ROW(RELATION_ACK_CLIENT_RECOMMEND_RESULT, IM, R2CAckRecommendResult),
    ORBIT_ROW(CLIENT_REQUEST_RELATION_NEIGHBOUR, IM, C2RRequestNeighbour),
    ORBIT_ROW(RELATION_ACK_CLIENT_NEIGHBOUR_RESULT, IM, R2CAckNeighbourResult),
    ORBIT_ROW(CLIENT_REQUEST_RELATION_SEEKBYNAME, IM, C2RRequestSeekByName),
    ORBIT_ROW(RELATION_ACK_CLIENT_SEEKBYNAME_RESULT, IM, R2CAckSeekByNameResult),
    ORBIT_ROW(CLIENT_REQUEST_RELATION_SEEKBYID, IM, C2RRequestSeekByID),
    ORBIT_ROW(RELATION_ACK_CLIENT_SEEKBYID_RESULT, IM, R2CAckSeekByIDResult),
    ORBIT_ROW(CLIENT_REQUEST_RELATION_SEND_MESSAGE, IM, C2RRequestSendMessage),
    ORBIT_ROW(RELATION_ACK_CLIENT_SEND_MESSAGE_RESULT, IM, R2CAckSendMessageResult),
    ORBIT_ROW(RELATION_NOTIFY_CLIENT_MESSAGE_INFO, IM, R2CNotifyClientMessageInfo),
    ORBIT_ROW(RELATION_SEND_CLIENT_MESSAGE_INFO, IM, R2CSendClientMessageInfo),
    ORBIT_ROW(CLIENT_REQUEST_RELATION_MESSAGE_PAGE, IM, C2RRequestMessagePage),
    ORBIT_ROW(RELATION_ACK_CLIENT_MESSAGE_PAGE_RESULT, IM, R2CAckMessagePageResult),
    ORBIT_ROW(CLIENT_REQUEST_RELATION_RELATION_PAGE, IM, C2RRequestRelationPage),
    ORBIT_ROW(RELATION_ACK_CLIENT_RELATION_PAGE_RESULT, IM, R2CAckRelationPageResult),
    ORBIT_ROW(CLIENT_REQUEST_RELATION_CREATE_ROOM, IM, C2RRequestCreateRoom),
    ORBIT_ROW(RELATION_ACK_CLIENT_CREATE_ROOM_RESULT, IM, R2CAckCreateRoomResult),
    ORBIT_ROW(CLIENT_REQUEST_RELATION_DESTROY_ROOM, IM, C2RRequestDestoryRoom),
    ORBIT_ROW(RELATION_ACK_CLIENT_DESTROY_ROOM_RESULT, IM, R2CAckDestoryRoomResult),
    ORBIT_ROW(CLIENT_REQUEST_RELATION_ADD_ROOM_MEMBERS, IM, C2RRequestAddRoomMembers),
    ORBIT_ROW(RELATION_ACK_CLIENT_ADD_ROOM_MEMBERS_RESULT, IM, R2CAckAddRoomMembersResult),
    ORBIT_ROW(CLIENT_REQUEST_RELATION_REMOVE_ROOM_MEMBERS, IM, C2RRequestRemoveRoomMembers),
    ORBIT_ROW(RELATION_ACK_CLIENT_REMOVE_ROOM_MEMBERS_RESULT, IM, R2CAckRemoveRoomMembersResult),
    ORBIT_ROW(RELATION_NOTIFY_CLIENT_ENTITY_LEAVE_ROOM, IM, R2CNotifyEntityLeaveRoom),
    ORBIT_ROW(RELATION_NOTIFY_CLIENT_ENTITY_ENTER_ROOM, IM, R2CNotifyEntityEnterRoom),
    ORBIT_ROW(CLIENT_REQUEST_RELATION_ROOM_MESSAGE, IM, C2RRequestRoomMessage),
    ORBIT_ROW(RELATION_ACK_CLIENT_ROOM_MESSAGE, IM, R2CAckRoomMessage),
    ORBIT_ROW(CLIENT_REQUEST_RELATION_CHAT_ROOM_INFO, IM, C2RRequestChatRooomInfo),
    ORBIT_ROW(RELATION_ACK_CLIENT_CHAT_ROOM_INFO_RESULT, IM, R2CAckChatRoomInfoResult),
};

#undef ORBIT_ROW

constexpr bool SortedAndUnique() {
  for (size_t i = 1; i < kRows.size(); ++i) {
    if (!(kRows[i - 1].id < kRows[i].id)) return false;
  }
  return true;
}
static_assert(SortedAndUnique(), "gMessageTable rows must be sorted by identifier, no repeats");

constexpr MessageTable kTable{kRows};

constexpr std::array kUncoded{
    UncodedIdentifier{MsgEnum::CLIENT_REQUEST_LOGIN_GAME_LIST, "CLIENT_REQUEST_LOGIN_GAME_LIST",
                      "C2LRequestGameList"},
    UncodedIdentifier{MsgEnum::LOGIN_ACK_CLIENT_GAME_LIST, "LOGIN_ACK_CLIENT_GAME_LIST",
                      "L2CAckGameList"},
    UncodedIdentifier{MsgEnum::CLIENT_NOTIFY_LOGIN_VERSION_ID, "CLIENT_NOTIFY_LOGIN_VERSION_ID",
                      "C2LVersionId"},
    UncodedIdentifier{MsgEnum::LOGIN_ACK_CLIENT_CHECK_VERSION_RESULT,
                      "LOGIN_ACK_CLIENT_CHECK_VERSION_RESULT", "L2CCheckVersionResult"},
};

std::string_view ServerWord(std::string_view word) {
  if (word == "LOGIN") return "login";
  if (word == "GAME") return "game";
  if (word == "RELATION") return "relation";
  return {};
}

std::string_view FirstWord(std::string_view name) {
  return name.substr(0, name.find('_'));
}

std::string_view AfterFirstWord(std::string_view name) {
  size_t cut = name.find('_');
  return cut == std::string_view::npos ? std::string_view{} : name.substr(cut + 1);
}

}  // namespace

const MessageTableRow* MessageTable::FindRow(uint16_t id) const {
  auto it =
      std::lower_bound(rows_.begin(), rows_.end(), id,
                       [](const MessageTableRow& row, uint16_t v) { return ToWire(row.id) < v; });
  return it != rows_.end() && ToWire(it->id) == id ? &*it : nullptr;
}

const MessageTableRow* MessageTable::FindByName(std::string_view name) const {
  for (const MessageTableRow& row : rows_) {
    if (row.name == name || row.entry->name == name) return &row;
  }
  return nullptr;
}

const MessageTable& gMessageTable() {
  return kTable;
}

std::span<const UncodedIdentifier> IdentifiersWithoutCodecEntry() {
  return kUncoded;
}

Route RouteOf(std::string_view msgEnumName) {
  if (FirstWord(msgEnumName) == "CLIENT") {
    // CLIENT_REQUEST_LOGIN_..., CLIENT_NOTIFY_GAME_..., CLIENT_AND_LOGIN_...
    std::string_view kindAndRest = AfterFirstWord(msgEnumName);
    return Route{true, ServerWord(FirstWord(AfterFirstWord(kindAndRest)))};
  }
  return Route{false, ServerWord(FirstWord(msgEnumName))};
}

}  // namespace orbit
