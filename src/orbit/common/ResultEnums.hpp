#pragma once

#include <cstdint>

namespace orbit::common {

// Result codes of the login and game servers' answers; the relation server's are
// eRelationResult. Each enumeration's type is its answer's field type, so a code is written
// into the field as it is and a field compares with the members directly. The codes the client
// shows a text for follow its texts ("ServerErrMgr_ShopResult<code>",
// "ServerErrMgr_MoveItemResult<code>", "SkinInfo_EquipStrengthen_*"); where the client reads
// no code, the numbers are our server's own.

// L2CAckHandleShopResult.result; every code has a text.
enum eShopResult : uint8_t {
  ShopResult_Success = 0,
  ShopResult_NoGoods = 1,
  ShopResult_NoShop = 2,  // shopType or shopId not the goods' shop
  ShopResult_TooFewDiamonds = 3,
  // Below the goods' level (LockType_Level) or its uiLevelLimit (LockType_Bought).
  ShopResult_LevelTooLow = 4,
  ShopResult_TierTooLow = 5,
  ShopResult_AlreadyOwned = 6,  // also goods of a level or tier reached: granted, never sold
  ShopResult_BuyLimit = 7,
  ShopResult_Locked = 8,  // granted goods
  ShopResult_BagFull = 9,
  ShopResult_PriceChanged = 10,
  ShopResult_ShopRefreshed = 11,
  ShopResult_Failed = 12,  // not in the game, or a store failure; the last code with a text
};

// L2CAckMoveItemResult.result. 0 and 1050 are successes; the codes from 1050 to 1085 and 2000
// have texts.
enum eMoveItemResult : uint16_t {
  MoveItemResult_Success = 0,
  MoveItemResult_Done = 1050,  // the first code with a text
  MoveItemResult_NoItem = 1051,
  MoveItemResult_NotWearable = 1056,
  MoveItemResult_AlreadyUsed = 1059,
  MoveItemResult_DatabaseError = 1079,
  MoveItemResult_NotSignedIn = 1081,
  MoveItemResult_LastText = 1085,  // the last code of the run from 1050 with a text
  MoveItemResult_TryLater = 2000,
};

// L2CAckEquipStrengthen.result, for a strengthening and both resets; 0 and 5 are successes.
enum eStrengthenResult : uint8_t {
  StrengthenResult_Success = 0,
  StrengthenResult_NotExist = 1,
  StrengthenResult_DataError = 2,  // also a reset at level 0, an unknown type, not in the game
  StrengthenResult_LevelLimit = 3,
  StrengthenResult_GoldLess = 4,  // gold to strengthen, diamonds for a paid reset
  StrengthenResult_Reset = 5,
};

// L2CAccountCreateResult, L2CGuestLoginResult (signed there) and L2CQvSdkLoginResult.
enum eLoginResult : uint16_t {
  LoginResult_Success = 0,
  LoginResult_WrongPassword = 1,  // the name exists and the password is not its password
  LoginResult_BadName = 2,        // empty, longer than 32 bytes, not UTF-8, or a refused character
  LoginResult_BadPassword = 3,    // shorter than 8 or longer than 128 bytes
  LoginResult_NameTaken = 4,      // account creation only
  LoginResult_Unavailable = 5,    // logins through an external account service are not offered
  LoginResult_ServerError = 6,
  // A guest login with a secret shorter than 32 bytes, for a new account or a guest's account
  // (a host makes 32 random bytes); an account with a chosen password is not refused so.
  LoginResult_ShortSecret = 7,
  // Over a login rate (per address or per account: logins, wrong secrets, new accounts), a
  // login of the connection still in flight, or the server's password hashing full: try later.
  LoginResult_TooMany = 8,
};

// L2CAckEnterResult.
enum eEnterResult : uint16_t {
  EnterResult_Success = 0,
  EnterResult_BadSignature = 1,
  EnterResult_Expired = 2,
  EnterResult_NoAccount = 3,
  EnterResult_ServerError = 4,
  // The signature has entered the login service before: each enters each service once.
  EnterResult_Used = 5,
};

// L2CAckSetNameResult.
enum eSetNameResult : uint16_t {
  SetNameResult_Success = 0,
  SetNameResult_NotSignedIn = 1,
  SetNameResult_Empty = 2,
  SetNameResult_TooLong = 3,  // more than 16 characters
  // Not UTF-8, or a control, zero-width, bidi or other refused character.
  SetNameResult_BadCharacters = 4,
  // A blocked word as a whole, compared without spaces and refused characters, case-folded.
  SetNameResult_Blocked = 5,
  // Taken by another player: its exact name or one of the same key (NFKC case-folded).
  SetNameResult_Taken = 6,
  SetNameResult_ServerError = 7,
};

// L2CAckHeadResult.
enum eHeadResult : uint8_t {
  HeadResult_Success = 0,
  HeadResult_NotSignedIn = 1,
  HeadResult_UnknownHead = 2,  // not a row of the head-icon table (0 clears the head)
  HeadResult_ServerError = 3,
};

// L2CAckQueryShareResult.uiResult.
enum eShareResult : uint16_t {
  ShareResult_Success = 0,
  ShareResult_NotSignedIn = 1,
  ShareResult_ServerError = 2,
};

// L2CVerifyPayPlatformIosResoult.result.
enum ePayResult : uint8_t {
  PayResult_Success = 0,
  PayResult_NotVerified = 1,  // no store verification is wired to the server
};

// L2CAckHandleRoomResult and G2CAckEnterSimpleSceneResult.
enum eRoomResult : uint8_t {
  RoomResult_Success = 0,
  RoomResult_NotSignedIn = 1,    // also a scene enter as another account than the connection's
  RoomResult_AlreadySeated = 2,  // queue: the player has an open room
  RoomResult_NoRoom = 3,         // leave or re-enter without a room; enter of a room one is not in
  RoomResult_BadAction = 4,
  RoomResult_BadSignature = 5,
  RoomResult_Expired = 6,
  RoomResult_ServerError = 7,
};

}  // namespace orbit::common
