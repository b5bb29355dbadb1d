/*
 * Holds the bodies of the relation server's messages as plain aggregates, each followed by
 * ORBIT_FIELDS, which lists its members for generic code and defines its ==. Walkers such as the
 * JSON printer see only that list, so the list, not the struct, decides what is visited and in
 * which order. Member names become field names and JSON keys, so correcting an odd spelling
 * changes the printed text too. Integers and floats start at zero, and strings and lists start
 * empty.
 */
#pragma once

// Messages exchanged with the relation server (instant-messaging channel), fields in wire order.

#include <cstdint>
#include <string>
#include <vector>

#include "orbit/protocol/CommonRecords.hpp"

namespace orbit {

// Entering the relation server and the own profile.

struct C2RRequestEnterRelation {
  stLgoinPersion ubase;
  uint32_t uiTime = 0;
  std::string szSign;
};
// The macro compares only the number of names with the number of members. Three names for three
// members compile in any order, so a swap here goes unnoticed by the compiler and changes the
// order of the walk.
ORBIT_FIELDS(C2RRequestEnterRelation, ubase, uiTime, szSign)

struct R2CAckEnterRelationResult {
  uint16_t uiResult = 0;
};
ORBIT_FIELDS(R2CAckEnterRelationResult, uiResult)

struct R2CSendClientPlayerInfo {
  stBasePersion ubase;
};
ORBIT_FIELDS(R2CSendClientPlayerInfo, ubase)

struct R2CSendClientRelationInfo {
  // Comparing two of these compares the lists element by element, so stPersion needs an == of its
  // own.
  std::vector<stPersion> persions;
};
ORBIT_FIELDS(R2CSendClientRelationInfo, persions)

struct R2CNotifyClientPersionInfo {
  stPersion persion;
};
ORBIT_FIELDS(R2CNotifyClientPersionInfo, persion)

struct C2RRequestUpdateInfo {
  // uiValue and szValue are both part of the record whatever byIndex holds; nothing in the type
  // leaves one of them out.
  uint8_t byIndex = 0;
  uint64_t uiValue = 0;
  std::string szValue;
};
ORBIT_FIELDS(C2RRequestUpdateInfo, byIndex, uiValue, szValue)

struct R2CNotifyClientUpdateInfo {
  // The same three fields as C2RRequestUpdateInfo, in the same order, with uiPlayerId put in
  // front.
  uint64_t uiPlayerId = 0;
  uint8_t byIndex = 0;
  uint64_t uiValue = 0;
  std::string szValue;
};
ORBIT_FIELDS(R2CNotifyClientUpdateInfo, uiPlayerId, byIndex, uiValue, szValue)

// Relations.

struct C2RRequestHandleRelation {
  uint64_t uiPlayerId = 0;
  uint8_t uiHandleType = 0;
  std::string szRemark;
};
ORBIT_FIELDS(C2RRequestHandleRelation, uiPlayerId, uiHandleType, szRemark)

struct R2CAckHandleRelationResult {
  // Opens with the same two fields as C2RRequestHandleRelation. Both nested records are plain
  // members, so they are walked whatever uiResult holds; a reader has to look at uiResult, not at
  // their presence.
  uint64_t uiPlayerId = 0;
  uint8_t uiHandleType = 0;
  uint16_t uiResult = 0;
  stBasePersion basepersion;
  stRelationPersion relation;
};
ORBIT_FIELDS(R2CAckHandleRelationResult, uiPlayerId, uiHandleType, uiResult, basepersion, relation)

struct C2RRequestRecommend {
  // Counts differ in width between requests: 16 bits here and in C2RRequestSeekByName, 8 bits in
  // C2RRequestNeighbour and the page requests, where 300 would be stored as 44.
  uint16_t uiCount = 0;
};
ORBIT_FIELDS(C2RRequestRecommend, uiCount)

struct R2CAckRecommendResult {
  uint16_t uiResult = 0;
  std::vector<stBasePersion> persions;
};
ORBIT_FIELDS(R2CAckRecommendResult, uiResult, persions)

struct C2RRequestNeighbour {
  uint16_t uiRadius = 0;
  uint8_t uiNeighbourType = 0;
  uint8_t uiCount = 0;
  // The generated == compares floats by value: a record holding NaN is unequal even to itself,
  // while 0 and -0 are equal although they print differently.
  float fLongitude = 0.0f;
  float fLatitude = 0.0f;
};
ORBIT_FIELDS(C2RRequestNeighbour, uiRadius, uiNeighbourType, uiCount, fLongitude, fLatitude)

struct R2CAckNeighbourResult {
  // The type stands before the result here, whereas the recommend and seek answers begin with
  // uiResult.
  uint8_t uiNeighbourType = 0;
  uint16_t uiResult = 0;
  std::vector<stBasePersion> persions;
};
ORBIT_FIELDS(R2CAckNeighbourResult, uiNeighbourType, uiResult, persions)

struct C2RRequestSeekByName {
  std::string szName;
  uint16_t uiCount = 0;
};
ORBIT_FIELDS(C2RRequestSeekByName, szName, uiCount)

struct R2CAckSeekByNameResult {
  uint16_t uiResult = 0;
  std::vector<stBasePersion> persions;
};
ORBIT_FIELDS(R2CAckSeekByNameResult, uiResult, persions)

struct C2RRequestSeekByID {
  uint64_t uiPlayerId = 0;
};
ORBIT_FIELDS(C2RRequestSeekByID, uiPlayerId)

struct R2CAckSeekByIDResult {
  uint16_t uiResult = 0;
  // A single record rather than a list, so there is no empty form to show that nobody was found.
  stBasePersion basepersion;
  stRelationPersion relation;
};
ORBIT_FIELDS(R2CAckSeekByIDResult, uiResult, basepersion, relation)

struct C2RRequestRelationPage {
  uint64_t uiPlayerId = 0;
  uint8_t uiPersionType = 0;
  uint8_t uiCount = 0;
  uint16_t uiPage = 0;
};
ORBIT_FIELDS(C2RRequestRelationPage, uiPlayerId, uiPersionType, uiCount, uiPage)

struct R2CAckRelationPageResult {
  // The page request's fields come back in their order, with uiMaxItem inserted after uiPlayerId.
  // uiCount is a field of its own beside the list, and nothing here keeps it equal to
  // relations.size().
  uint64_t uiPlayerId = 0;
  uint32_t uiMaxItem = 0;
  uint8_t uiPersionType = 0;
  uint8_t uiCount = 0;
  uint16_t uiPage = 0;
  uint16_t uiResult = 0;
  std::vector<stPersion> relations{};
};
ORBIT_FIELDS(R2CAckRelationPageResult, uiPlayerId, uiMaxItem, uiPersionType, uiCount, uiPage,
             uiResult, relations)

// Relation messages.

struct C2RRequestSendMessage {
  // stMessage is shared by four bodies in this section: sending, the single notice, the list and
  // the page. A change to its fields alters all of them.
  stMessage message;
};
ORBIT_FIELDS(C2RRequestSendMessage, message)

struct R2CAckSendMessageResult {
  uint16_t uiResult = 0;
};
ORBIT_FIELDS(R2CAckSendMessageResult, uiResult)

struct R2CNotifyClientMessageInfo {
  stMessage message;
};
ORBIT_FIELDS(R2CNotifyClientMessageInfo, message)

struct R2CSendClientMessageInfo {
  std::vector<stMessage> messages;
};
ORBIT_FIELDS(R2CSendClientMessageInfo, messages)

struct C2RRequestMessagePage {
  // Same field types and order as C2RRequestRelationPage; the answer likewise mirrors
  // R2CAckRelationPageResult, with stMessage as the element.
  uint64_t uiPlayerId = 0;
  uint8_t uiMessageType = 0;
  uint8_t uiCount = 0;
  uint16_t uiPage = 0;
};
ORBIT_FIELDS(C2RRequestMessagePage, uiPlayerId, uiMessageType, uiCount, uiPage)

struct R2CAckMessagePageResult {
  uint64_t uiPlayerId = 0;
  uint32_t uiMaxItem = 0;
  uint8_t uiMessageType = 0;
  uint8_t uiCount = 0;
  uint16_t uiPage = 0;
  uint16_t uiResult = 0;
  std::vector<stMessage> messages;
};
ORBIT_FIELDS(R2CAckMessagePageResult, uiPlayerId, uiMaxItem, uiMessageType, uiCount, uiPage,
             uiResult, messages)

// Chat rooms. Member lists are bare u64 identifiers, except in R2CNotifyEntityEnterRoom where
// they are whole stBasePersion records.

struct C2RRequestCreateRoom {
  uint64_t playerid = 0;
  stChatRoom roomInfo;
};
ORBIT_FIELDS(C2RRequestCreateRoom, playerid, roomInfo)

struct R2CAckCreateRoomResult {
  uint64_t playerid = 0;
  uint32_t roomid = 0;
  // Results in the chat room messages are 8 bits wide, against 16 bits for uiResult in the
  // messages above, so the two are not interchangeable.
  uint8_t result = 0;
};
ORBIT_FIELDS(R2CAckCreateRoomResult, playerid, roomid, result)

struct C2RRequestDestoryRoom {
  uint64_t playerid = 0;
  uint32_t roomid = 0;
};
ORBIT_FIELDS(C2RRequestDestoryRoom, playerid, roomid)

struct R2CAckDestoryRoomResult {
  uint64_t playerid = 0;
  // The answer has selfid where the request has roomid, so the room cannot be read from this
  // record. The same holds for the add and remove answers and the enter and leave notices.
  uint64_t selfid = 0;
  uint8_t result = 0;
};
ORBIT_FIELDS(R2CAckDestoryRoomResult, playerid, selfid, result)

struct C2RRequestAddRoomMembers {
  uint64_t playerid = 0;
  uint32_t roomid = 0;
  // Being u64 values, the identifiers print in JSON as an array of quoted decimal strings.
  std::vector<uint64_t> members;
};
ORBIT_FIELDS(C2RRequestAddRoomMembers, playerid, roomid, members)

struct R2CAckAddRoomMembersResult {
  uint64_t playerid = 0;
  uint64_t selfid = 0;
  uint8_t result = 0;
  std::vector<uint64_t> members;
};
ORBIT_FIELDS(R2CAckAddRoomMembersResult, playerid, selfid, result, members)

struct C2RRequestRemoveRoomMembers {
  uint64_t playerid = 0;
  uint32_t roomid = 0;
  std::vector<uint64_t> members;
};
ORBIT_FIELDS(C2RRequestRemoveRoomMembers, playerid, roomid, members)

struct R2CAckRemoveRoomMembersResult {
  uint64_t playerid = 0;
  uint64_t selfid = 0;
  uint8_t result = 0;
  std::vector<uint64_t> members;
};
ORBIT_FIELDS(R2CAckRemoveRoomMembersResult, playerid, selfid, result, members)

struct R2CNotifyEntityLeaveRoom {
  uint64_t playerid = 0;
  uint64_t selfid = 0;
  uint8_t result = 0;
};
ORBIT_FIELDS(R2CNotifyEntityLeaveRoom, playerid, selfid, result)

struct R2CNotifyEntityEnterRoom {
  // The first three fields match R2CNotifyEntityLeaveRoom; only this one goes on with a list.
  uint64_t playerid = 0;
  uint64_t selfid = 0;
  uint8_t result = 0;
  std::vector<stBasePersion> members;
};
ORBIT_FIELDS(R2CNotifyEntityEnterRoom, playerid, selfid, result, members)

struct C2RRequestRoomMessage {
  uint64_t playerid = 0;
  uint32_t roomid = 0;
  uint8_t chattype = 0;
  // Text and voice fields are all walked whatever chattype holds; those not set stay empty or
  // zero.
  std::string content;
  std::string voiceid;
  float voicetime = 0.0f;
};
ORBIT_FIELDS(C2RRequestRoomMessage, playerid, roomid, chattype, content, voiceid, voicetime)

struct R2CAckRoomMessage {
  // Not simply the request with fields added in front: selfid, name and time stand between
  // playerid and roomid.
  uint64_t playerid = 0;
  uint64_t selfid = 0;
  std::string name;
  uint32_t time = 0;
  uint32_t roomid = 0;
  uint8_t chattype = 0;
  std::string content;
  std::string voiceid;
  float voicetime = 0.0f;
};
ORBIT_FIELDS(R2CAckRoomMessage, playerid, selfid, name, time, roomid, chattype, content, voiceid,
             voicetime)

struct C2RRequestChatRooomInfo {
  uint64_t playerid = 0;
  uint8_t roomtype = 0;
  // Elements are 32 bits wide, the width of roomid in the other room messages, not the 64 bits of
  // the member lists.
  std::vector<uint32_t> roomlist;
};
ORBIT_FIELDS(C2RRequestChatRooomInfo, playerid, roomtype, roomlist)

struct R2CAckChatRoomInfoResult {
  uint64_t playerid = 0;
  // Here the result precedes the type, the reverse of R2CAckNeighbourResult. Both are uint8_t, so
  // exchanging them would still compile and only mix up the two values.
  uint8_t result = 0;
  uint8_t roomtype = 0;
  std::vector<stChatRoom> roominfo;
};
ORBIT_FIELDS(R2CAckChatRoomInfoResult, playerid, result, roomtype, roominfo)

}  // namespace orbit
