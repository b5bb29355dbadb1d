#pragma once

// The names of result codes, for whatever shows an answer to a person (the lobby shell's
// `error:` line, logs): the member of the code's enumeration, written once here beside the
// enumerations, and which answers carry a code in which field.

#include <cstdint>
#include <span>
#include <string_view>

#include "orbit/common/RelationEnums.hpp"
#include "orbit/common/ResultEnums.hpp"

namespace orbit::common {

// The member's name ("ShopResult_TooFewDiamonds"); empty for a code the enumeration does not
// name.
std::string_view ResultName(eShopResult code);
std::string_view ResultName(eMoveItemResult code);
std::string_view ResultName(eStrengthenResult code);
std::string_view ResultName(eLoginResult code);
std::string_view ResultName(eEnterResult code);
std::string_view ResultName(eSetNameResult code);
std::string_view ResultName(eHeadResult code);
std::string_view ResultName(eShareResult code);
std::string_view ResultName(ePayResult code);
std::string_view ResultName(eRoomResult code);
std::string_view ResultName(eRelationResult code);

// An answer that carries a result code: its definition's name, the field, the code's name and
// whether the code is a success (most answers have one, 0; some have two).
struct ResultField {
  std::string_view message;  // "L2CAckHandleShopResult"
  std::string_view field;    // "result"
  std::string_view (*name)(int64_t code);
  bool (*success)(int64_t code);
};

// Every answer of the login, game and relation servers whose result field has an enumeration.
std::span<const ResultField> ResultFields();
// The entry of an answer by its definition's name; null for one without a result code.
const ResultField* FindResultField(std::string_view message);

}  // namespace orbit::common
