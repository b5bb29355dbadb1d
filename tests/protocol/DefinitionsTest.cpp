/*
 * Checks the protocol's definitions against a hand-written table and against their own codecs. One
 * path visits a definition's field list, writes it out as text and compares that with the table,
 * which catches a renamed, reordered or retyped field. The other fills a record, encodes it,
 * decodes it again and tries each shorter body. Both work through CodecEntry, which gives access
 * to a record by untyped pointer, so no test here names a concrete message type. The uniqueness
 * test supports the first path, whose lookup by name relies on it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FieldFiller.hpp"
#include "orbit/protocol/CodecEntry.hpp"
#include "orbit/protocol/Definitions.hpp"
#include "orbit/protocol/FieldVisitor.hpp"

namespace orbit {
namespace {

// Every definition as the protocol lists it: name:type in wire order, {R} a nested record R,
// [T] an array of T. Written from the protocol's field tables, not from our headers.
struct Layout {
  // The key for FindDefinition, so it has to match the registered name exactly, unusual spellings
  // included.
  const char* name;
  // Compared as one whole string: a single space between fields, none at the ends, and an empty
  // string for a definition without fields.
  const char* fields;
};
// A new definition needs a row here, or the count in the first test no longer matches. Long rows
// are several literals that the compiler joins, so each piece but the last must end with a space.
// A nested record appears by its type name alone; its own fields are checked by the row for that
// type, as stPersion relies on the rows of stBasePersion and stRelationPersion.
const Layout kLayouts[] = {
    {"NullStruct", "uiToken:u16"},
    {"stAvatarInfo",
     "uiPlayerId:u64 szPlayerName:text uiPlayerLevel:u16 uiVIPLevel:u8 uiPlayerSex:u8 "
     "uiLastLogoutTime:u32 uiExp:u32 uiExpDay:u32 uiExpDayMax:u32 uiGoldCoin:u32 "
     "uiPayCount:u32 uiDiamond:u32 uiGameDiamond:u32 uiCupNum:u32 nCupWeekNum:s32 "
     "uiRank:u32 uiWeaponId:u32 uiClothesId:u32 uiHeadId:u32 uiLastWin:u8 uiLastLost:u8 "
     "uiCupProtect:u8 __uiRoomId:u64 uiRoomIPPort:u64 uiGuideCount:u32 uiOnlineIPPort:u64 "
     "uiStatTime:u32"},
    {"stItemInfo", "m_uiItemId:u32 m_uiCount:u32 m_nGrid:u16 m_uiLevel:u16"},
    {"stPosition", "x:u32 y:u32 z:u32"},
    {"stBaseAvatarInfo",
     "uiPlayerId:u64 szName:text uiLevel:u16 uiSex:u8 uiVIPLevel:u8 uiWeaponId:u32 "
     "uiClothesId:u32 uiHeadId:u32 uiRank:u32 uiCupNum:u32 uiFaction:u32"},
    {"stAttribute",
     "uiHP:u32 uiForce:u32 uiCaptain:u32 uiMorale:u32 uiCaptainless:u32 uiSpeed:u32 "
     "uiProduce:u32 uiOperateA:u32 uiOperateB:u32 uiOperateC:u32 uiAssist:u32 "
     "uiBeAssist:u32 uiMaxTroops:u32 uiMinTroops:u32 uiRecover:u32"},
    {"stCellEntity",
     "uiOwnerId:u64 uiEntityId:u32 uiCellNum:u32 uiCellType:u32 uiInvaderId:u32 "
     "uiTargetId:u32 uiCellScore:u32 uiShield:u32 uiShieldMax:u32 curPos:{stPosition} "
     "destPos:{stPosition}"},
    {"stRankAvatarInfo",
     "uiPlayerId:u64 szName:text uiLevel:u16 uiSex:u8 uiVIPLevel:u8 uiWeaponId:u32 "
     "uiClothesId:u32 uiHeadId:u32 uiParam:u32 nTowerWeekNum:s32 uiRank:u16"},
    {"stLgoinPersion",
     "uiPlayerId:u64 szName:text uiRank:u16 uiLevel:u16 uiHeadId:u32 fLongitude:float "
     "fLatitude:float"},
    {"stBasePersion",
     "uiPlayerId:u64 szName:text uiRank:u16 uiLevel:u16 uiHeadId:u32 uiLogoutTime:u32 "
     "fLongitude:float fLatitude:float uiFuns:u32 uiConcerneds:u32 uiVisitors:u32 "
     "uiPraises:u32 uiBlacks:u32 uiIP:u32 uiPort:u16"},
    {"stRelationPersion",
     "uiPlayerId:u64 szRemark:text uiActiveTime:u32 uiIntimate:u32 uiVisitCounts:u32 "
     "uiPraiseCounts:u32 uiMsgCounts:u32 uiVisitCount:u8 uiPraiseCount:u8 uiChatCount:u8 "
     "uiPersionType:u8"},
    {"stPersion", "ubase:{stBasePersion} relation:{stRelationPersion}"},
    {"stMessage",
     "uiMessageId:u64 uiParentId:u64 uiAncestorId:u64 uiSenderId:u64 uiReceiverId:u64 "
     "uiExpireTime:u32 uiDeliverTime:u32 uiType:u8 uiStatus:u8 uiBroadCast:u8 szMsg:text"},
    {"stChatRoom",
     "m_roomId:u32 m_roomName:text m_roomImage:u32 m_roomType:u8 m_ownerId:u64 "
     "m_creatTime:u32 m_maxMembers:u32 m_curMembers:u32 m_areaId:u32"},
    {"C2LAccountCreate", "szName:text szPassword:text"},
    {"L2CAccountCreateResult", "uiResult:u16 szName:text szPassword:text"},
    {"C2LGuestLogin", "szName:text szPassword:text uiServerId:u32"},
    {"L2CGuestLoginResult",
     "uiResult:s16 uiAccountId:u64 szUser:text szPassword:text szSign:text uiTime:u32"},
    {"C2LQvSdkLogin", "token:text openid:text uiServerId:u32"},
    {"L2CQvSdkLoginResult",
     "uiResult:u16 uiAccountId:u64 szUser:text szPassword:text szSign:text uiTime:u32"},
    {"C2LRequestEnter", "uiAccountId:u64 uiTime:u32 szSign:text"},
    {"L2CAckEnterResult", "uiResult:u16"},
    {"L2CSendAvatarInfo", "AvatarInfo:{stAvatarInfo} uiServerTime:u32 uiTimeZone:u8"},
    {"L2CUpdateAvatarInfo", "uiType:u16 uiValue:u32"},
    {"C2LRequestSetName", "szUserName:text"},
    {"L2CAckSetNameResult", "uiResult:u16 szUserName:text"},
    {"C2LReqeustHandleHead", "uiHeadID:u32"},
    {"L2CAckHeadResult", "uiResult:u8"},
    {"L2CSendClientAttrInfo", "attr:{stAttribute}"},
    {"C2LRequestHandleRoom", "byHandleType:u8 uiMapId:u32"},
    {"L2CAckHandleRoomResult", "byHandleType:u8 uiResult:u8 uiMapId:u32 uiBeginTime:u32"},
    {"L2CNotifyEnterRoom",
     "uiRoomId:u64 szIP:text uiPort:u16 byHandleType:u8 uiTime:u32 szSign:text"},
    {"C2LRequestRankList", "uiStart:u32 uiRankType:u32"},
    {"L2CAckRankListResult", "uiRankType:u32 uiSelfRank:u32 sRankList:[stRankAvatarInfo]"},
    {"C2GReqAllRankList", "uiStart:u32 uiRankType:u32"},
    {"G2CAckAllRankList", "sRankList:[stRankAvatarInfo] uiRankType:u32 uiSelfRank:u32"},
    {"L2CSendItemInfo", "sItemInfoVec:[stItemInfo]"},
    {"L2CNotifyUpdateItem", "sItemInfoVec:[stItemInfo]"},
    {"C2LRequestMoveItem", "grid:u32"},
    {"L2CAckMoveItemResult", "temp1:u16 temp2:u16 result:u16"},
    {"C2LRequestHandleShop", "shopType:u8 shopId:u8 itemId:s16 buyTimes:s16"},
    {"L2CAckHandleShopResult", "temp1:u8 temp2:u8 temp3:s16 temp4:s16 result:u8"},
    {"C2LRequestQueryShare", "id:u32"},
    {"L2CAckQueryShareResult",
     "uiRewardShare:u32 uiCountShare:u32 uiResult:u16 uiDayShare:u8 uiWeekShare:u8"},
    {"C2LRequestEquipStrengthen", "type:u8 index:u16"},
    {"L2CAckEquipStrengthen", "result:u8"},
    {"C2LNotifyGuideOver", ""},
    {"C2LVerifyPayPlatformIos", "receiptData:text"},
    {"L2CVerifyPayPlatformIosResoult", "result:u8"},
    {"C2GEnterServerInfo", "token:u16 key:u32 accountId:u32"},
    {"C2GReqCreateRoleInfo", "token:u16 job:u16 sex:u16"},
    {"G2CEnterWorldInfo", "token:u16"},
    {"C2GRequestEnterSimpleScene",
     "uiAccountId:u64 uiRoomId:u64 byHandleType:u8 uiTime:u32 szSign:text"},
    {"G2CAckEnterSimpleSceneResult", "uiResult:u8"},
    {"G2CAckHandleSimpleSceneResult", "uiBeginTime:u32 uiResult:u8"},
    {"G2CAckClientEliminate", "cupChange:s32"},
    {"G2CUpdateAvatarInfo", "uiType:u16 uiValue:u32"},
    {"G2CSendClientAttrInfo", "attr:{stAttribute}"},
    {"G2CAckClientDieInfo",
     "life:u32 selfId:u64 selfName:text name:text rankName:text scupNum:u32 cupChange:s32 "
     "rankChange:s32"},
    {"C2RRequestEnterRelation", "ubase:{stLgoinPersion} uiTime:u32 szSign:text"},
    {"R2CAckEnterRelationResult", "uiResult:u16"},
    {"R2CSendClientPlayerInfo", "ubase:{stBasePersion}"},
    {"R2CSendClientRelationInfo", "persions:[stPersion]"},
    {"R2CNotifyClientPersionInfo", "persion:{stPersion}"},
    {"C2RRequestUpdateInfo", "byIndex:u8 uiValue:u64 szValue:text"},
    {"R2CNotifyClientUpdateInfo", "uiPlayerId:u64 byIndex:u8 uiValue:u64 szValue:text"},
    {"C2RRequestHandleRelation", "uiPlayerId:u64 uiHandleType:u8 szRemark:text"},
    {"R2CAckHandleRelationResult",
     "uiPlayerId:u64 uiHandleType:u8 uiResult:u16 basepersion:{stBasePersion} "
     "relation:{stRelationPersion}"},
    {"C2RRequestRecommend", "uiCount:u16"},
    {"R2CAckRecommendResult", "uiResult:u16 persions:[stBasePersion]"},
    {"C2RRequestNeighbour",
     "uiRadius:u16 uiNeighbourType:u8 uiCount:u8 fLongitude:float fLatitude:float"},
    {"R2CAckNeighbourResult", "uiNeighbourType:u8 uiResult:u16 persions:[stBasePersion]"},
    {"C2RRequestSeekByName", "szName:text uiCount:u16"},
    {"R2CAckSeekByNameResult", "uiResult:u16 persions:[stBasePersion]"},
    {"C2RRequestSeekByID", "uiPlayerId:u64"},
    {"R2CAckSeekByIDResult",
     "uiResult:u16 basepersion:{stBasePersion} relation:{stRelationPersion}"},
    {"C2RRequestRelationPage", "uiPlayerId:u64 uiPersionType:u8 uiCount:u8 uiPage:u16"},
    {"R2CAckRelationPageResult",
     "uiPlayerId:u64 uiMaxItem:u32 uiPersionType:u8 uiCount:u8 uiPage:u16 uiResult:u16 "
     "relations:[stPersion]"},
    {"C2RRequestSendMessage", "message:{stMessage}"},
    {"R2CAckSendMessageResult", "uiResult:u16"},
    {"R2CNotifyClientMessageInfo", "message:{stMessage}"},
    {"R2CSendClientMessageInfo", "messages:[stMessage]"},
    {"C2RRequestMessagePage", "uiPlayerId:u64 uiMessageType:u8 uiCount:u8 uiPage:u16"},
    {"R2CAckMessagePageResult",
     "uiPlayerId:u64 uiMaxItem:u32 uiMessageType:u8 uiCount:u8 uiPage:u16 uiResult:u16 "
     "messages:[stMessage]"},
    {"C2RRequestCreateRoom", "playerid:u64 roomInfo:{stChatRoom}"},
    {"R2CAckCreateRoomResult", "playerid:u64 roomid:u32 result:u8"},
    {"C2RRequestDestoryRoom", "playerid:u64 roomid:u32"},
    {"R2CAckDestoryRoomResult", "playerid:u64 selfid:u64 result:u8"},
    {"C2RRequestAddRoomMembers", "playerid:u64 roomid:u32 members:[u64]"},
    {"R2CAckAddRoomMembersResult", "playerid:u64 selfid:u64 result:u8 members:[u64]"},
    {"C2RRequestRemoveRoomMembers", "playerid:u64 roomid:u32 members:[u64]"},
    {"R2CAckRemoveRoomMembersResult", "playerid:u64 selfid:u64 result:u8 members:[u64]"},
    {"R2CNotifyEntityLeaveRoom", "playerid:u64 selfid:u64 result:u8"},
    {"R2CNotifyEntityEnterRoom", "playerid:u64 selfid:u64 result:u8 members:[stBasePersion]"},
    {"C2RRequestRoomMessage",
     "playerid:u64 roomid:u32 chattype:u8 content:text voiceid:text voicetime:float"},
    {"R2CAckRoomMessage",
     "playerid:u64 selfid:u64 name:text time:u32 roomid:u32 chattype:u8 content:text "
     "voiceid:text voicetime:float"},
    {"C2RRequestChatRooomInfo", "playerid:u64 roomtype:u8 roomlist:[u32]"},
    {"R2CAckChatRoomInfoResult", "playerid:u64 result:u8 roomtype:u8 roominfo:[stChatRoom]"},
};

// Writes a definition's layout in the notation above, from its field list.
class LayoutWriter final : public FieldVisitor {
 public:
  // Grows with each visited field, so a writer serves for one definition; a second visit would
  // append to the first.
  std::string text;

  // The value is ignored here and in the calls below. Name and wire type are enough, so a record
  // with default values can be visited.
  void U8(std::string_view n, uint8_t&) override { Add(n, "u8"); }
  void S16(std::string_view n, int16_t&) override { Add(n, "s16"); }
  void U16(std::string_view n, uint16_t&) override { Add(n, "u16"); }
  void S32(std::string_view n, int32_t&) override { Add(n, "s32"); }
  void U32(std::string_view n, uint32_t&) override { Add(n, "u32"); }
  void U64(std::string_view n, uint64_t&) override { Add(n, "u64"); }
  void F32(std::string_view n, float&) override { Add(n, "float"); }
  void Text(std::string_view n, std::string&) override { Add(n, "text"); }
  // Writes the type's name and does not go into the nested fields, so "curPos" of stCellEntity
  // becomes "curPos:{stPosition}".
  void Record(std::string_view n, RecordRef r) override { Add(n, "{" + std::string(r.type) + "}"); }
  // The element type comes from the array reference and not from an element, so it is known for an
  // empty array too.
  void Array(std::string_view n, ArrayRef a) override {
    Add(n, "[" + std::string(a.ElementType()) + "]");
  }

 private:
  // Adds one "name:type" item. For C2LRequestRankList the text goes from "" to "uiStart:u32" and
  // then to "uiStart:u32 uiRankType:u32".
  void Add(std::string_view name, std::string_view type) {
    // The space goes before an item and is skipped for the first, so the result has none at either
    // end and can be compared as it is.
    if (!text.empty()) text += ' ';
    text.append(name).append(":").append(type);
  }
};

// Gives the layout text of one definition, for example "uiToken:u16" for NullStruct. The visitor
// takes fields by reference, so a real record is needed even though its values play no part.
std::string LayoutOf(const CodecEntry& entry) {
  RecordBox record(entry);
  LayoutWriter writer;
  entry.visit(record.Get(), writer);
  return writer.text;
}

TEST(Definitions, FieldNamesOrderAndWireTypesAreThoseOfTheProtocol) {
  // Together with the lookups below this covers both directions: each row must have a definition,
  // and equal counts leave no room for a definition without a row. That holds as long as names do
  // not repeat. It is an EXPECT, so the loop still runs and names the rows that differ.
  EXPECT_EQ(AllDefinitions().size(), std::size(kLayouts));
  for (const Layout& layout : kLayouts) {
    const CodecEntry* entry = FindDefinition(layout.name);
    // Stops the test here, because the entry is dereferenced on the next line.
    ASSERT_NE(entry, nullptr) << layout.name;
    EXPECT_EQ(LayoutOf(*entry), layout.fields) << layout.name;
  }
}

TEST(Definitions, EveryDefinitionRoundTripsThroughItsFieldList) {
  // Walks the registered definitions rather than the table above, so a newly registered one is
  // tested without any change here.
  for (const CodecEntry* entry : AllDefinitions()) {
    SCOPED_TRACE(entry->name);
    RecordBox filled = testing::FilledRecord(*entry, 1);
    RecordBox defaults(*entry);
    // Makes sure the filler really changed something; a record left at its defaults could pass the
    // round trip even if fields were skipped. The exception is a definition that takes no bytes,
    // such as C2LNotifyGuideOver: without fields, the filled and the default record are equal.
    EXPECT_EQ(entry->equal(filled.Get(), defaults.Get()), entry->minWireSize == 0);

    BinaryWriter writer;
    entry->encode(writer, filled.Get());
    ASSERT_FALSE(writer.Failed());
    std::vector<uint8_t> body(writer.Bytes().begin(), writer.Bytes().end());

    // Into a fresh record and into one still holding other values, as a reused one does.
    RecordBox fresh(*entry);
    // Filled from another start value, so a field that decoding fails to overwrite, or old array
    // elements left in place, show up as a difference from the record that was encoded.
    RecordBox used = testing::FilledRecord(*entry, 5000);
    // The codec works on untyped pointers, so both records go through the same checks in one loop.
    // Both boxes must stay alive until it ends.
    for (void* into : {fresh.Get(), used.Get()}) {
      const uint8_t* end = body.data() + body.size();
      DecodeEnd read = entry->decode(body.data(), end, into);
      ASSERT_TRUE(read.ok);
      // Success alone is not enough: decoding must stop exactly at the end of the body. Stopping
      // earlier would mean that encoder and decoder disagree on the size of some field.
      EXPECT_EQ(read.pos, end);
      EXPECT_TRUE(entry->equal(into, filled.Get()));
    }
    // Tries each length from 0 up to one byte short of the whole. stItemInfo, for example, takes 4
    // + 4 + 2 + 2 = 12 bytes, so the lengths 0 to 11 must all fail. A decoder that filled a
    // missing tail with defaults would pass the round trip and fail here. A definition without
    // fields has an empty body, so the loop does not run for it.
    for (size_t cut = 0; cut < body.size(); ++cut) {
      // A new record for each length, so nothing read from one cut is carried into the next.
      RecordBox partial(*entry);
      EXPECT_FALSE(entry->decode(body.data(), body.data() + cut, partial.Get()).ok)
          << "cut at " << cut;
    }
  }
}

TEST(Definitions, NamesAreUnique) {
  for (const CodecEntry* entry : AllDefinitions()) {
    // Compares addresses, not names. If two definitions shared a name, the lookup could return
    // just one of them, and the check would fail for the other.
    EXPECT_EQ(FindDefinition(entry->name), entry) << entry->name;
  }
}

}  // namespace
}  // namespace orbit
