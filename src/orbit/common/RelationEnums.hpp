#pragma once

#include <cstdint>
#include <string_view>

#include "orbit/text/TextKey.hpp"

namespace orbit::common {

// The uiHandleType of relation requests.
enum eHandleRelationType : uint32_t {
  HandleRelationType_None = 0,
  HandleRelationType_Friend = 1,
  HandleRelationType_CancelFriend = 2,
  HandleRelationType_Concerned = 3,
  HandleRelationType_CancelConcerned = 4,
  HandleRelationType_Funs = 5,
  HandleRelationType_CancelFuns = 6,
  HandleRelationType_Black = 7,
  HandleRelationType_CancelBlack = 8,
  HandleRelationType_Praise = 9,
  HandleRelationType_Visite = 10,
  HandleRelationType_Remark = 11,
};

// Bits of a relation bit set (uiPersionType). A friend has both Concerned and Funs.
enum ePersionType : uint32_t {
  PersionType_Friend = 1,
  PersionType_Concerned = 2,
  PersionType_Funs = 4,
  PersionType_Black = 8,
};

enum eRelationDataType : uint32_t {
  RelationDataType_Follow = 1,
  RelationDataType_Fans = 2,
  RelationDataType_Visitor = 3,
  RelationDataType_Like = 4,
};

// The uiType of relation messages (stMessage).
enum eMessageType : uint32_t {
  MessageType_None = 0,
  MessageType_Msg = 1,
  MessageType_LeaveWords = 2,
  MessageType_State = 3,
  MessageType_Sys = 4,
  MessageType_Concerned = 5,
  MessageType_CancelConcerned = 6,
  MessageType_Sound = 7,
};

// Result codes of the relation server.
enum eRelationResult : uint32_t {
  RelationResult_Success = 0,
  RelationResult_DataErr = 1,
  RelationResult_ParamErr = 2,
  RelationResult_DBErr = 3,
  RelationResult_MemErr = 4,
  RelationResult_SignErr = 5,
  RelationResult_Loading = 6,
  RelationResult_CountLimit = 7,
  RelationResult_ExistPlayer = 8,
  RelationResult_NoExist = 9,
  RelationResult_ExistConcerned = 10,
  RelationResult_ExistFriend = 11,
  RelationResult_ExistFuns = 12,
  RelationResult_ExistBlack = 13,
  RelationResult_NoExistCancelConcerned = 14,
  RelationResult_NoExistCancelFun = 15,
  RelationResult_NoExistCancelFriend = 16,
  RelationResult_NoExistCancelBlack = 17,
  RelationResult_NoExistRemark = 18,
  RelationResult_PraiseCountLimit = 19,
  RelationResult_DBMsgAncestorErr = 20,
};

// The text key shown for a result code (the description itself, which has its texts row);
// empty for a code the server does not define.
TextKey RelationResultKey(uint32_t code);

// Tabs of the social hub, by position.
enum eRelationToggleType : uint32_t {
  ToggleType_Follow = 1,
  ToggleType_Fans = 2,
  ToggleType_Match = 3,
  ToggleType_BlackList = 4,
  ToggleType_ReCommend = 5,
  ToggleType_SearchFriend = 6,
};

}  // namespace orbit::common
