#include "orbit/protocol/Definitions.hpp"

#include <array>

#include "orbit/protocol/CommonRecords.hpp"
#include "orbit/protocol/GameMessages.hpp"
#include "orbit/protocol/LoginMessages.hpp"
#include "orbit/protocol/RelationMessages.hpp"

namespace orbit {

namespace {

constexpr std::array<const CodecEntry*, 98> kDefinitions{
    // Shared records.
    &CodecEntryOf<NullStruct>(),
    &CodecEntryOf<stAvatarInfo>(),
    &CodecEntryOf<stItemInfo>(),
    &CodecEntryOf<stPosition>(),
    &CodecEntryOf<stBaseAvatarInfo>(),
    &CodecEntryOf<stAttribute>(),
    &CodecEntryOf<stCellEntity>(),
    &CodecEntryOf<stRankAvatarInfo>(),
    &CodecEntryOf<stLgoinPersion>(),
    &CodecEntryOf<stBasePersion>(),
    &CodecEntryOf<stRelationPersion>(),
    &CodecEntryOf<stPersion>(),
    &CodecEntryOf<stMessage>(),
    &CodecEntryOf<stChatRoom>(),
    // Login server.
    &CodecEntryOf<C2LAccountCreate>(),
    &CodecEntryOf<L2CAccountCreateResult>(),
    &CodecEntryOf<C2LGuestLogin>(),
    &CodecEntryOf<L2CGuestLoginResult>(),
    &CodecEntryOf<C2LQvSdkLogin>(),
    &CodecEntryOf<L2CQvSdkLoginResult>(),
    &CodecEntryOf<C2LRequestEnter>(),
    &CodecEntryOf<L2CAckEnterResult>(),
    &CodecEntryOf<L2CSendAvatarInfo>(),
    &CodecEntryOf<L2CUpdateAvatarInfo>(),
    &CodecEntryOf<C2LRequestSetName>(),
    &CodecEntryOf<L2CAckSetNameResult>(),
    &CodecEntryOf<C2LReqeustHandleHead>(),
    &CodecEntryOf<L2CAckHeadResult>(),
    &CodecEntryOf<L2CSendClientAttrInfo>(),
    &CodecEntryOf<C2LRequestHandleRoom>(),
    &CodecEntryOf<L2CAckHandleRoomResult>(),
    &CodecEntryOf<L2CNotifyEnterRoom>(),
    &CodecEntryOf<C2LRequestRankList>(),
    &CodecEntryOf<L2CAckRankListResult>(),
    &CodecEntryOf<C2GReqAllRankList>(),
    &CodecEntryOf<G2CAckAllRankList>(),
    &CodecEntryOf<L2CSendItemInfo>(),
    &CodecEntryOf<L2CNotifyUpdateItem>(),
    &CodecEntryOf<C2LRequestMoveItem>(),
    &CodecEntryOf<L2CAckMoveItemResult>(),
    &CodecEntryOf<C2LRequestHandleShop>(),
    &CodecEntryOf<L2CAckHandleShopResult>(),
    &CodecEntryOf<C2LRequestQueryShare>(),
    &CodecEntryOf<L2CAckQueryShareResult>(),
    &CodecEntryOf<C2LRequestEquipStrengthen>(),
    &CodecEntryOf<L2CAckEquipStrengthen>(),
    &CodecEntryOf<C2LNotifyGuideOver>(),
    &CodecEntryOf<C2LVerifyPayPlatformIos>(),
    &CodecEntryOf<L2CVerifyPayPlatformIosResoult>(),
    // Game server.
    &CodecEntryOf<C2GEnterServerInfo>(),
    &CodecEntryOf<C2GReqCreateRoleInfo>(),
    &CodecEntryOf<G2CEnterWorldInfo>(),
    &CodecEntryOf<C2GRequestEnterSimpleScene>(),
    &CodecEntryOf<G2CAckEnterSimpleSceneResult>(),
    &CodecEntryOf<G2CAckHandleSimpleSceneResult>(),
    &CodecEntryOf<G2CAckClientEliminate>(),
    &CodecEntryOf<G2CUpdateAvatarInfo>(),
    &CodecEntryOf<G2CSendClientAttrInfo>(),
    &CodecEntryOf<G2CAckClientDieInfo>(),
    // Relation server.
    &CodecEntryOf<C2RRequestEnterRelation>(),
    &CodecEntryOf<R2CAckEnterRelationResult>(),
    &CodecEntryOf<R2CSendClientPlayerInfo>(),
    &CodecEntryOf<R2CSendClientRelationInfo>(),
    &CodecEntryOf<R2CNotifyClientPersionInfo>(),
    &CodecEntryOf<C2RRequestUpdateInfo>(),
    &CodecEntryOf<R2CNotifyClientUpdateInfo>(),
    &CodecEntryOf<C2RRequestHandleRelation>(),
    &CodecEntryOf<R2CAckHandleRelationResult>(),
    &CodecEntryOf<C2RRequestRecommend>(),
    &CodecEntryOf<R2CAckRecommendResult>(),
    &CodecEntryOf<C2RRequestNeighbour>(),
    &CodecEntryOf<R2CAckNeighbourResult>(),
    &CodecEntryOf<C2RRequestSeekByName>(),
    &CodecEntryOf<R2CAckSeekByNameResult>(),
    &CodecEntryOf<C2RRequestSeekByID>(),
    &CodecEntryOf<R2CAckSeekByIDResult>(),
    &CodecEntryOf<C2RRequestRelationPage>(),
    &CodecEntryOf<R2CAckRelationPageResult>(),
    &CodecEntryOf<C2RRequestSendMessage>(),
    &CodecEntryOf<R2CAckSendMessageResult>(),
    &CodecEntryOf<R2CNotifyClientMessageInfo>(),
    &CodecEntryOf<R2CSendClientMessageInfo>(),
    &CodecEntryOf<C2RRequestMessagePage>(),
    &CodecEntryOf<R2CAckMessagePageResult>(),
    &CodecEntryOf<C2RRequestCreateRoom>(),
    &CodecEntryOf<R2CAckCreateRoomResult>(),
    &CodecEntryOf<C2RRequestDestoryRoom>(),
    &CodecEntryOf<R2CAckDestoryRoomResult>(),
    &CodecEntryOf<C2RRequestAddRoomMembers>(),
    &CodecEntryOf<R2CAckAddRoomMembersResult>(),
    &CodecEntryOf<C2RRequestRemoveRoomMembers>(),
    &CodecEntryOf<R2CAckRemoveRoomMembersResult>(),
    &CodecEntryOf<R2CNotifyEntityLeaveRoom>(),
    &CodecEntryOf<R2CNotifyEntityEnterRoom>(),
    &CodecEntryOf<C2RRequestRoomMessage>(),
    &CodecEntryOf<R2CAckRoomMessage>(),
    &CodecEntryOf<C2RRequestChatRooomInfo>(),
    &CodecEntryOf<R2CAckChatRoomInfoResult>(),
};

}  // namespace

std::span<const CodecEntry* const> AllDefinitions() {
  return kDefinitions;
}

const CodecEntry* FindDefinition(std::string_view name) {
  for (const CodecEntry* entry : kDefinitions) {
    if (entry->name == name) return entry;
  }
  return nullptr;
}

}  // namespace orbit
