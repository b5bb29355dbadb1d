/*
 * Holds two lists as macros that take other macros as arguments, so one set of lines can produce
 * several tables. Definitions.cpp expands the message list twice, each time giving either M or U a
 * macro that produces nothing, so an identifier lands in the coded rows or the uncoded ones, not
 * both. A static_assert there checks that numbers rise strictly within each set. M's definition
 * must be a complete type with a field list, while U's is only turned into text. Notes between
 * entries must be block comments, since a line comment would swallow the lines joined by the
 * backslashes.
 */
#pragma once

// Every message identifier, once: MsgEnum, gMessageTable and the list of definitions are all
// expanded from ORBIT_MESSAGE_LIST, so a message is added by one line here (and its definition
// in the header of its server).
//
// ORBIT_MESSAGE_LIST(M, U) calls M(number, MsgEnum name, channel, definition) for every
// identifier with a codec entry and U(...) alike for the four the client neither sends nor
// reads (1003, 1004, 1009, 1010: named and reserved, their definitions not written). Sorted by
// number; names go sender first. Login-server identifiers run from 1001, the game server's
// from 10001, the relation server's from 20001 (docs/protocol.md has the whole table).
//
// ORBIT_SHARED_RECORDS(R) calls R(definition) for the records shared by several messages,
// which have codec entries but no identifier of their own.

// clang-format off
#define ORBIT_MESSAGE_LIST(M, U) \
  M(1001, CLIENT_AND_LOGIN_HEART_BEAT, Game, NullStruct) \
  M(1002, LOGIN_ACK_CLIENT_HEART_BEAT, Game, NullStruct) \
  U(1003, CLIENT_REQUEST_LOGIN_GAME_LIST, Game, C2LRequestGameList) \
  U(1004, LOGIN_ACK_CLIENT_GAME_LIST, Game, L2CAckGameList) \
  M(1005, CLIENT_REQUEST_LOGIN_CREATE_ACCOUNT, Game, C2LAccountCreate) \
  M(1006, LOGIN_ACK_CLIENT_CREATE_ACCOUNT, Game, L2CAccountCreateResult) \
  M(1007, CLIENT_REQUEST_LOGIN_GUEST_LOGIN, Game, C2LGuestLogin) \
  M(1008, LOGIN_ACK_CLIENT_GUEST_LOGIN_RESULT, Game, L2CGuestLoginResult) \
  U(1009, CLIENT_NOTIFY_LOGIN_VERSION_ID, Game, C2LVersionId) \
  U(1010, LOGIN_ACK_CLIENT_CHECK_VERSION_RESULT, Game, L2CCheckVersionResult) \
  M(1011, CLIENT_REQUEST_LOGIN_QVSDK_LOGIN, Game, C2LQvSdkLogin) \
  M(1012, LOGIN_ACK_CLIENT_GUEST_QVSDK_RESULT, Game, L2CQvSdkLoginResult) \
  M(1013, CLIENT_REQUEST_LOGIN_ENTER, Game, C2LRequestEnter) \
  M(1014, LOGIN_ACK_CLIENT_ENTER_RESULT, Game, L2CAckEnterResult) \
  M(1015, LOGIN_SEND_CLIENT_AVATAR_INFO, Game, L2CSendAvatarInfo) \
  M(1016, LOGIN_NOTIFY_CLIENT_AVATAR_INFO, Game, L2CUpdateAvatarInfo) \
  M(1017, CLIENT_REQUEST_LOGIN_SET_NAME, Game, C2LRequestSetName) \
  M(1018, LOGIN_ACK_CLIENT_SET_NAME_RESULT, Game, L2CAckSetNameResult) \
  M(1019, CLIENT_REQUEST_LOGIN_HANDLE_ROOM, Game, C2LRequestHandleRoom) \
  M(1020, LOGIN_ACK_CLIENT_HANDLE_ROOM_RESULT, Game, L2CAckHandleRoomResult) \
  M(1021, LOGIN_NOTIFY_CLIENT_ENTER_ROOM, Game, L2CNotifyEnterRoom) \
  M(1022, CLIENT_REQUEST_LOGIN_RANKLIST, Game, C2LRequestRankList) \
  M(1023, LOGIN_ACK_CLIENT_RANKLIST_RESULT, Game, L2CAckRankListResult) \
  M(1024, LOGIN_SEND_CLIENT_ITEM_INFO, Game, L2CSendItemInfo) \
  M(1025, LOGIN_NOTIFY_CLIENT_UPDATE_ITEM, Game, L2CNotifyUpdateItem) \
  M(1026, CLIENT_REQUEST_LOGIN_MOVE_ITEM, Game, C2LRequestMoveItem) \
  M(1027, CLIENT_REQUEST_LOGIN_HANDLE_HEAD, Game, C2LReqeustHandleHead) \
  M(1028, LOGIN_ACK_CLIENT_HEAD_RESULT, Game, L2CAckHeadResult) \
  M(1029, LOGIN_SEND_CLIENT_ATTR_INFO, Game, L2CSendClientAttrInfo) \
  M(1030, LOGIN_ACK_CLIENT_MOVE_ITEM_RESULT, Game, L2CAckMoveItemResult) \
  M(1031, CLIENT_REQUEST_LOGIN_HANDLE_SHOP, Game, C2LRequestHandleShop) \
  M(1032, LOGIN_ACK_CLIENT_HANDLE_SHOP_RESULT, Game, L2CAckHandleShopResult) \
  M(1033, CLIENT_REQUEST_LOGIN_QUERY_SHARE, Game, C2LRequestQueryShare) \
  M(1034, LOGIN_ACK_CLIENT_QUERY_SHARE_RESULT, Game, L2CAckQueryShareResult) \
  M(1035, CLIENT_REQUEST_LOGIN_EQUIP_STRENGTHEN, Game, C2LRequestEquipStrengthen) \
  M(1036, LOGIN_ACK_CLIENT_EQUIP_STRENGTHEN, Game, L2CAckEquipStrengthen) \
  M(1037, CLIENT_NOTIFY_LOGIN_GUIDE_OVER, Game, C2LNotifyGuideOver) \
  M(1038, CLIENT_REQUEST_LOGIN_VERIFY_PAY_PLATFORM_IOS, Game, C2LVerifyPayPlatformIos) \
  M(1039, LOGIN_ACK_CLIENT_VERIFY_PAY_PLATFORM_IOS_RESULT, Game, L2CVerifyPayPlatformIosResoult) \
  /* Game server: 10001 upwards. */ \
  M(10001, CLIENT_REQUEST_GAME_ENTER_SERVER, Game, C2GEnterServerInfo) \
  M(10002, CLIENT_REQUEST_GAME_CREATE_ROLE, Game, C2GReqCreateRoleInfo) \
  M(10003, GAME_NOTIFY_CLIENT_ENTER_WORLD, Game, G2CEnterWorldInfo) \
  M(10004, CLIENT_REQUEST_GAME_ENTER_SIMPLE_SCENE, Game, C2GRequestEnterSimpleScene) \
  M(10005, GAME_ACK_CLIENT_ENTER_SIMPLE_SCENE_RESULT, Game, G2CAckEnterSimpleSceneResult) \
  M(10006, GAME_ACK_CLIENT_HANDLE_SIMPLE_SCENE_RESULT, Game, G2CAckHandleSimpleSceneResult) \
  M(10007, GAME_ACK_CLIENT_ELIMINATE, Game, G2CAckClientEliminate) \
  M(10008, GAME_NOTIFY_CLIENT_UPDATE_AVATAR_INFO, Game, G2CUpdateAvatarInfo) \
  M(10009, GAME_SEND_CLIENT_ATTR_INFO, Game, G2CSendClientAttrInfo) \
  M(10010, GAME_ACK_CLIENT_DIE_INFO, Game, G2CAckClientDieInfo) \
  /* The ranking pair listed with the login server's set, numbered by its prefix. */ \
  M(10011, CLIENT_REQUEST_GAME_ALL_RANKLIST, Game, C2GReqAllRankList) \
  M(10012, GAME_ACK_CLIENT_ALL_RANKLIST, Game, G2CAckAllRankList) \
  /* Relation server: 20001 upwards. */ \
  M(20001, CLIENT_REQUEST_RELATION_ENTER, IM, C2RRequestEnterRelation) \
  M(20002, RELATION_ACK_CLIENT_ENTER_RESULT, IM, R2CAckEnterRelationResult) \
  M(20003, RELATION_SEND_CLIENT_PLAYER_INFO, IM, R2CSendClientPlayerInfo) \
  M(20004, RELATION_SEND_CLIENT_RELATION_INFO, IM, R2CSendClientRelationInfo) \
  M(20005, RELATION_NOTIFY_CLIENT_PERSION_INFO, IM, R2CNotifyClientPersionInfo) \
  M(20006, CLIENT_REQUEST_RELATION_UPDATE_INFO, IM, C2RRequestUpdateInfo) \
  M(20007, RELATION_NOTIFY_CLIENT_UPDATE_INFO, IM, R2CNotifyClientUpdateInfo) \
  M(20008, CLIENT_REQUEST_RELATION_HANDLE_RELATION, IM, C2RRequestHandleRelation) \
  M(20009, RELATION_ACK_CLIENT_HANDLE_RELATION_RESULT, IM, R2CAckHandleRelationResult) \
  M(20010, CLIENT_REQUEST_RELATION_RECOMMEND, IM, C2RRequestRecommend) \
  M(20011, RELATION_ACK_CLIENT_RECOMMEND_RESULT, IM, R2CAckRecommendResult) \
  M(20012, CLIENT_REQUEST_RELATION_NEIGHBOUR, IM, C2RRequestNeighbour) \
  M(20013, RELATION_ACK_CLIENT_NEIGHBOUR_RESULT, IM, R2CAckNeighbourResult) \
  M(20014, CLIENT_REQUEST_RELATION_SEEKBYNAME, IM, C2RRequestSeekByName) \
  M(20015, RELATION_ACK_CLIENT_SEEKBYNAME_RESULT, IM, R2CAckSeekByNameResult) \
  M(20016, CLIENT_REQUEST_RELATION_SEEKBYID, IM, C2RRequestSeekByID) \
  M(20017, RELATION_ACK_CLIENT_SEEKBYID_RESULT, IM, R2CAckSeekByIDResult) \
  M(20018, CLIENT_REQUEST_RELATION_SEND_MESSAGE, IM, C2RRequestSendMessage) \
  M(20019, RELATION_ACK_CLIENT_SEND_MESSAGE_RESULT, IM, R2CAckSendMessageResult) \
  M(20020, RELATION_NOTIFY_CLIENT_MESSAGE_INFO, IM, R2CNotifyClientMessageInfo) \
  M(20021, RELATION_SEND_CLIENT_MESSAGE_INFO, IM, R2CSendClientMessageInfo) \
  M(20022, CLIENT_REQUEST_RELATION_MESSAGE_PAGE, IM, C2RRequestMessagePage) \
  M(20023, RELATION_ACK_CLIENT_MESSAGE_PAGE_RESULT, IM, R2CAckMessagePageResult) \
  /* 20024 to 20026 are unused: the page answer's number was fixed first. */ \
  M(20027, CLIENT_REQUEST_RELATION_RELATION_PAGE, IM, C2RRequestRelationPage) \
  M(20028, RELATION_ACK_CLIENT_RELATION_PAGE_RESULT, IM, R2CAckRelationPageResult) \
  M(20029, CLIENT_REQUEST_RELATION_CREATE_ROOM, IM, C2RRequestCreateRoom) \
  M(20030, RELATION_ACK_CLIENT_CREATE_ROOM_RESULT, IM, R2CAckCreateRoomResult) \
  M(20031, CLIENT_REQUEST_RELATION_DESTROY_ROOM, IM, C2RRequestDestoryRoom) \
  M(20032, RELATION_ACK_CLIENT_DESTROY_ROOM_RESULT, IM, R2CAckDestoryRoomResult) \
  M(20033, CLIENT_REQUEST_RELATION_ADD_ROOM_MEMBERS, IM, C2RRequestAddRoomMembers) \
  M(20034, RELATION_ACK_CLIENT_ADD_ROOM_MEMBERS_RESULT, IM, R2CAckAddRoomMembersResult) \
  M(20035, CLIENT_REQUEST_RELATION_REMOVE_ROOM_MEMBERS, IM, C2RRequestRemoveRoomMembers) \
  M(20036, RELATION_ACK_CLIENT_REMOVE_ROOM_MEMBERS_RESULT, IM, R2CAckRemoveRoomMembersResult) \
  M(20037, RELATION_NOTIFY_CLIENT_ENTITY_LEAVE_ROOM, IM, R2CNotifyEntityLeaveRoom) \
  M(20038, RELATION_NOTIFY_CLIENT_ENTITY_ENTER_ROOM, IM, R2CNotifyEntityEnterRoom) \
  M(20039, CLIENT_REQUEST_RELATION_ROOM_MESSAGE, IM, C2RRequestRoomMessage) \
  M(20040, RELATION_ACK_CLIENT_ROOM_MESSAGE, IM, R2CAckRoomMessage) \
  M(20041, CLIENT_REQUEST_RELATION_CHAT_ROOM_INFO, IM, C2RRequestChatRooomInfo) \
  M(20042, RELATION_ACK_CLIENT_CHAT_ROOM_INFO_RESULT, IM, R2CAckChatRoomInfoResult)

// Definitions.cpp expands this into kShared, which opens the list behind AllDefinitions and
// FindDefinition. Message definitions follow, skipping names already listed: rows 1001 and 1002
// both use NullStruct, found here, so they add nothing, while 1005 adds C2LAccountCreate. The
// shared entries themselves are copied without that check, so a record named twice here would
// appear twice. A record left out, and not itself a message's definition, is not found by
// FindDefinition even though messages embedding it refer to it. The calls have no commas between
// them because the macro passed as R supplies its own.
#define ORBIT_SHARED_RECORDS(R) \
  R(NullStruct) R(stAvatarInfo) R(stItemInfo) R(stPosition) R(stBaseAvatarInfo) R(stAttribute) \
  R(stCellEntity) R(stRankAvatarInfo) R(stLgoinPersion) R(stBasePersion) R(stRelationPersion) \
  R(stPersion) R(stMessage) R(stChatRoom)
// clang-format on
