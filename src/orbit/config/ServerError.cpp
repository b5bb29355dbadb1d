#include "orbit/config/ServerError.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "orbit/common/ResultEnums.hpp"
#include "orbit/util/TextFormat.hpp"

namespace orbit {

using namespace common;

namespace {

bool Before(MsgEnum a, int64_t codeA, MsgEnum b, int64_t codeB) {
  return ToWire(a) != ToWire(b) ? ToWire(a) < ToWire(b) : codeA < codeB;
}

}  // namespace

ServerError::ServerError(const TextLookup& texts) {
  // One key buffer for every numbered key: the prefix, then the code.
  std::string key;
  key.reserve(40);
  auto numbered = [&](std::string_view prefix, int64_t code) -> std::string_view {
    key.assign(prefix);
    AppendInteger(key, code);
    return key;
  };
  for (int64_t code = ShopResult_Success; code <= ShopResult_Failed; ++code) {
    Add(texts, MsgEnum::LOGIN_ACK_CLIENT_HANDLE_SHOP_RESULT, code,
        numbered("ServerErrMgr_ShopResult", code));
  }
  for (int64_t code = MoveItemResult_Done; code <= MoveItemResult_LastText; ++code) {
    Add(texts, MsgEnum::LOGIN_ACK_CLIENT_MOVE_ITEM_RESULT, code,
        numbered("ServerErrMgr_MoveItemResult", code));
  }
  Add(texts, MsgEnum::LOGIN_ACK_CLIENT_MOVE_ITEM_RESULT, MoveItemResult_TryLater,
      numbered("ServerErrMgr_MoveItemResult", MoveItemResult_TryLater));
  // By code, from StrengthenResult_Success to StrengthenResult_Reset.
  constexpr std::array<std::string_view, StrengthenResult_Reset + 1> kStrengthen = {
      "SkinInfo_EquipStrengthen_Success",   "SkinInfo_EquipStrengthen_NotExist",
      "SkinInfo_EquipStrengthen_DataError", "SkinInfo_EquipStrengthen_LevelLimit",
      "SkinInfo_EquipStrengthen_GoldLess",  "SkinInfo_EquipStrengthen_Reset"};
  for (size_t code = StrengthenResult_Success; code < kStrengthen.size(); ++code) {
    Add(texts, MsgEnum::LOGIN_ACK_CLIENT_EQUIP_STRENGTHEN, static_cast<int64_t>(code),
        kStrengthen[code]);
  }
  std::sort(entries_.begin(), entries_.begin() + count_, [](const Entry& a, const Entry& b) {
    return Before(a.answer, a.code, b.answer, b.code);
  });
}

void ServerError::Add(const TextLookup& texts, MsgEnum answer, int64_t code, std::string_view key) {
  entries_.at(count_++) = Entry{answer, code, texts.GetText(key)};
}

std::optional<std::string_view> ServerError::Get(MsgEnum answer, int64_t code) const {
  auto end = entries_.begin() + count_;
  auto it = std::lower_bound(entries_.begin(), end, 0, [&](const Entry& e, int) {
    return Before(e.answer, e.code, answer, code);
  });
  if (it == end || it->answer != answer || it->code != code) return std::nullopt;
  return it->text;
}

}  // namespace orbit
