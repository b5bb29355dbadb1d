/*
 * Turns numeric result codes into the spelling of their enumeration members through one constant
 * table per enumeration. Callers with a typed code use the ResultName overloads, while callers
 * that know only a message's name find its row with FindResultField and pass the raw number to the
 * row's name and success functions. Both routes end in the same Lookup over the same tables, so
 * they agree on each name. Everything here is constant data, so no call has to come before
 * another.
 */
#include "orbit/common/ResultNames.hpp"

#include <array>
#include <utility>

namespace orbit::common {

namespace {

// One row of a name table. The enumeration is a template parameter so that a table cannot mix
// members of two enumerations: the unscoped members do not convert to another enumeration's type.
template <class E>
struct Named {
  E code;
  // Views a string literal made by the macro, so it stays valid for the whole run and callers may
  // keep it.
  std::string_view name;
};

// The member and its own spelling, so a name cannot drift from its member.
#define ORBIT_NAMED(member) \
  { member, #member }

// Rows are found by their code, not their position, so their order is free. A member added to the
// enumeration needs a row here, or its code gets an empty name.
constexpr Named<eShopResult> kShopNames[] = {
    ORBIT_NAMED(ShopResult_Success),      ORBIT_NAMED(ShopResult_NoGoods),
    ORBIT_NAMED(ShopResult_NoShop),       ORBIT_NAMED(ShopResult_TooFewDiamonds),
    ORBIT_NAMED(ShopResult_LevelTooLow),  ORBIT_NAMED(ShopResult_TierTooLow),
    ORBIT_NAMED(ShopResult_AlreadyOwned), ORBIT_NAMED(ShopResult_BuyLimit),
    ORBIT_NAMED(ShopResult_Locked),       ORBIT_NAMED(ShopResult_BagFull),
    ORBIT_NAMED(ShopResult_PriceChanged), ORBIT_NAMED(ShopResult_ShopRefreshed),
    ORBIT_NAMED(ShopResult_Failed),
};

// The codes have gaps, which is why the tables are searched rather than indexed. A number between
// members, such as 1052, has no row and so no name, even though the client has a text for it.
constexpr Named<eMoveItemResult> kMoveItemNames[] = {
    ORBIT_NAMED(MoveItemResult_Success),     ORBIT_NAMED(MoveItemResult_Done),
    ORBIT_NAMED(MoveItemResult_NoItem),      ORBIT_NAMED(MoveItemResult_NotWearable),
    ORBIT_NAMED(MoveItemResult_AlreadyUsed), ORBIT_NAMED(MoveItemResult_DatabaseError),
    ORBIT_NAMED(MoveItemResult_NotSignedIn), ORBIT_NAMED(MoveItemResult_LastText),
    ORBIT_NAMED(MoveItemResult_TryLater),
};

constexpr Named<eStrengthenResult> kStrengthenNames[] = {
    ORBIT_NAMED(StrengthenResult_Success),   ORBIT_NAMED(StrengthenResult_NotExist),
    ORBIT_NAMED(StrengthenResult_DataError), ORBIT_NAMED(StrengthenResult_LevelLimit),
    ORBIT_NAMED(StrengthenResult_GoldLess),  ORBIT_NAMED(StrengthenResult_Reset),
};

// Shared by account creation, guest login and external login, whose rows below all point to this
// table.
constexpr Named<eLoginResult> kLoginNames[] = {
    ORBIT_NAMED(LoginResult_Success),     ORBIT_NAMED(LoginResult_WrongPassword),
    ORBIT_NAMED(LoginResult_BadName),     ORBIT_NAMED(LoginResult_BadPassword),
    ORBIT_NAMED(LoginResult_NameTaken),   ORBIT_NAMED(LoginResult_Unavailable),
    ORBIT_NAMED(LoginResult_ServerError), ORBIT_NAMED(LoginResult_ShortSecret),
    ORBIT_NAMED(LoginResult_TooMany),
};

constexpr Named<eEnterResult> kEnterNames[] = {
    ORBIT_NAMED(EnterResult_Success),     ORBIT_NAMED(EnterResult_BadSignature),
    ORBIT_NAMED(EnterResult_Expired),     ORBIT_NAMED(EnterResult_NoAccount),
    ORBIT_NAMED(EnterResult_ServerError), ORBIT_NAMED(EnterResult_Used),
};

constexpr Named<eSetNameResult> kSetNameNames[] = {
    ORBIT_NAMED(SetNameResult_Success),       ORBIT_NAMED(SetNameResult_NotSignedIn),
    ORBIT_NAMED(SetNameResult_Empty),         ORBIT_NAMED(SetNameResult_TooLong),
    ORBIT_NAMED(SetNameResult_BadCharacters), ORBIT_NAMED(SetNameResult_Blocked),
    ORBIT_NAMED(SetNameResult_Taken),         ORBIT_NAMED(SetNameResult_ServerError),
};

constexpr Named<eHeadResult> kHeadNames[] = {
    ORBIT_NAMED(HeadResult_Success),
    ORBIT_NAMED(HeadResult_NotSignedIn),
    ORBIT_NAMED(HeadResult_UnknownHead),
    ORBIT_NAMED(HeadResult_ServerError),
};

constexpr Named<eShareResult> kShareNames[] = {
    ORBIT_NAMED(ShareResult_Success),
    ORBIT_NAMED(ShareResult_NotSignedIn),
    ORBIT_NAMED(ShareResult_ServerError),
};

constexpr Named<ePayResult> kPayNames[] = {
    ORBIT_NAMED(PayResult_Success),
    ORBIT_NAMED(PayResult_NotVerified),
};

// Serves both the lobby's room answer and the scene enter answer.
constexpr Named<eRoomResult> kRoomNames[] = {
    ORBIT_NAMED(RoomResult_Success),       ORBIT_NAMED(RoomResult_NotSignedIn),
    ORBIT_NAMED(RoomResult_AlreadySeated), ORBIT_NAMED(RoomResult_NoRoom),
    ORBIT_NAMED(RoomResult_BadAction),     ORBIT_NAMED(RoomResult_BadSignature),
    ORBIT_NAMED(RoomResult_Expired),       ORBIT_NAMED(RoomResult_ServerError),
};

// Holds member spellings for logs and the like; the texts shown to players come from
// RelationResultKey instead, so a new code needs an entry in both places.
constexpr Named<eRelationResult> kRelationNames[] = {
    ORBIT_NAMED(RelationResult_Success),
    ORBIT_NAMED(RelationResult_DataErr),
    ORBIT_NAMED(RelationResult_ParamErr),
    ORBIT_NAMED(RelationResult_DBErr),
    ORBIT_NAMED(RelationResult_MemErr),
    ORBIT_NAMED(RelationResult_SignErr),
    ORBIT_NAMED(RelationResult_Loading),
    ORBIT_NAMED(RelationResult_CountLimit),
    ORBIT_NAMED(RelationResult_ExistPlayer),
    ORBIT_NAMED(RelationResult_NoExist),
    ORBIT_NAMED(RelationResult_ExistConcerned),
    ORBIT_NAMED(RelationResult_ExistFriend),
    ORBIT_NAMED(RelationResult_ExistFuns),
    ORBIT_NAMED(RelationResult_ExistBlack),
    ORBIT_NAMED(RelationResult_NoExistCancelConcerned),
    ORBIT_NAMED(RelationResult_NoExistCancelFun),
    ORBIT_NAMED(RelationResult_NoExistCancelFriend),
    ORBIT_NAMED(RelationResult_NoExistCancelBlack),
    ORBIT_NAMED(RelationResult_NoExistRemark),
    ORBIT_NAMED(RelationResult_PraiseCountLimit),
    ORBIT_NAMED(RelationResult_DBMsgAncestorErr),
};

#undef ORBIT_NAMED

// Takes the code as int64_t so that one signature fits enumerations of 8, 16 and 32 bits. Each of
// their values fits without change, and a negative or oversized number matches no row instead of
// being cut down to a valid code.
template <class E, size_t N>
std::string_view Lookup(const Named<E> (&names)[N], int64_t code) {
  for (const Named<E>& named : names) {
    if (static_cast<int64_t>(named.code) == code) return named.name;
  }
  return {};
}

// A field's code as the name function of its enumeration reads it.
template <auto& kNames>
std::string_view NameOf(int64_t code) {
  // ResultField stores a plain function pointer that receives only the code, so the table is bound
  // as a template argument. Each table used this way gets its own function, and the enumeration
  // type is deduced from the table.
  return Lookup(kNames, code);
}

// The success tests look at the number alone, so a code without a name simply counts as a failure.
bool OnlyZero(int64_t code) {
  return code == 0;
}
// Accepts 0 and 1050; 1051 is already a failure.
bool MoveItemSuccess(int64_t code) {
  return code == MoveItemResult_Success || code == MoveItemResult_Done;
}
// A completed reset answers 5, which OnlyZero would report as a failure.
bool StrengthenSuccess(int64_t code) {
  return code == StrengthenResult_Success || code == StrengthenResult_Reset;
}

// Ties each answer to its code field, names and success test. The message and field texts must
// match the definitions exactly, including the odd spellings and the choice between "result" and
// "uiResult". The name and success functions of a row must belong to the same enumeration, which
// the compiler cannot check because both take a bare integer.
constexpr ResultField kResultFields[] = {
    {"L2CAckHandleShopResult", "result", &NameOf<kShopNames>, &OnlyZero},
    {"L2CAckMoveItemResult", "result", &NameOf<kMoveItemNames>, &MoveItemSuccess},
    {"L2CAckEquipStrengthen", "result", &NameOf<kStrengthenNames>, &StrengthenSuccess},
    {"L2CAccountCreateResult", "uiResult", &NameOf<kLoginNames>, &OnlyZero},
    {"L2CGuestLoginResult", "uiResult", &NameOf<kLoginNames>, &OnlyZero},
    {"L2CQvSdkLoginResult", "uiResult", &NameOf<kLoginNames>, &OnlyZero},
    {"L2CAckEnterResult", "uiResult", &NameOf<kEnterNames>, &OnlyZero},
    {"L2CAckSetNameResult", "uiResult", &NameOf<kSetNameNames>, &OnlyZero},
    {"L2CAckHeadResult", "uiResult", &NameOf<kHeadNames>, &OnlyZero},
    {"L2CAckQueryShareResult", "uiResult", &NameOf<kShareNames>, &OnlyZero},
    {"L2CVerifyPayPlatformIosResoult", "result", &NameOf<kPayNames>, &OnlyZero},
    {"L2CAckHandleRoomResult", "uiResult", &NameOf<kRoomNames>, &OnlyZero},
    {"G2CAckEnterSimpleSceneResult", "uiResult", &NameOf<kRoomNames>, &OnlyZero},
    {"R2CAckEnterRelationResult", "uiResult", &NameOf<kRelationNames>, &OnlyZero},
    {"R2CAckHandleRelationResult", "uiResult", &NameOf<kRelationNames>, &OnlyZero},
    {"R2CAckRecommendResult", "uiResult", &NameOf<kRelationNames>, &OnlyZero},
    {"R2CAckNeighbourResult", "uiResult", &NameOf<kRelationNames>, &OnlyZero},
    {"R2CAckSeekByNameResult", "uiResult", &NameOf<kRelationNames>, &OnlyZero},
    {"R2CAckSeekByIDResult", "uiResult", &NameOf<kRelationNames>, &OnlyZero},
    {"R2CAckRelationPageResult", "uiResult", &NameOf<kRelationNames>, &OnlyZero},
    {"R2CAckSendMessageResult", "uiResult", &NameOf<kRelationNames>, &OnlyZero},
    {"R2CAckMessagePageResult", "uiResult", &NameOf<kRelationNames>, &OnlyZero},
};

}  // namespace

// The overloads pick the table from the argument's type, so a raw integer has to be cast to its
// enumeration first or go through FindResultField.
std::string_view ResultName(eShopResult code) {
  return Lookup(kShopNames, code);
}
std::string_view ResultName(eMoveItemResult code) {
  return Lookup(kMoveItemNames, code);
}
std::string_view ResultName(eStrengthenResult code) {
  return Lookup(kStrengthenNames, code);
}
std::string_view ResultName(eLoginResult code) {
  return Lookup(kLoginNames, code);
}
std::string_view ResultName(eEnterResult code) {
  return Lookup(kEnterNames, code);
}
std::string_view ResultName(eSetNameResult code) {
  return Lookup(kSetNameNames, code);
}
std::string_view ResultName(eHeadResult code) {
  return Lookup(kHeadNames, code);
}
std::string_view ResultName(eShareResult code) {
  return Lookup(kShareNames, code);
}
std::string_view ResultName(ePayResult code) {
  return Lookup(kPayNames, code);
}
std::string_view ResultName(eRoomResult code) {
  return Lookup(kRoomNames, code);
}
std::string_view ResultName(eRelationResult code) {
  return Lookup(kRelationNames, code);
}

// The span views the static table, so it never dangles and its length follows the rows.
std::span<const ResultField> ResultFields() {
  return kResultFields;
}

const ResultField* FindResultField(std::string_view message) {
  for (const ResultField& field : kResultFields) {
    // Compares the whole name with case, so a partial name finds nothing. The pointer returned is
    // into the static table and must not be freed.
    if (field.message == message) return &field;
  }
  return nullptr;
}

}  // namespace orbit::common
