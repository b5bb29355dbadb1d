/*
 * Turns result codes of the login server into texts through one fixed array sorted by answer and
 * code. The constructor adds every group of codes and sorts last, because Get searches by halves
 * and needs the order that Before defines. Only the first count_ entries are in use, so both the
 * sort and the search stop there.
 */
#include "orbit/config/ServerError.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "orbit/common/ResultEnums.hpp"

namespace orbit {

using namespace common;

namespace {

bool Before(MsgEnum a, int64_t codeA, MsgEnum b, int64_t codeB) {
  return ToWire(a) != ToWire(b) ? ToWire(a) < ToWire(b) : codeA < codeB;
}

}  // namespace

ServerError::ServerError(const TextLookup& texts) {
  // The numbered keys: the prefix, then the code, each checked when the program compiles.
  constexpr TextKeyFamily kShopResults{"ServerErrMgr_ShopResult", ShopResult_Success,
                                       ShopResult_Failed};
  constexpr TextKeyFamily kMoveItemResults{"ServerErrMgr_MoveItemResult", MoveItemResult_Done,
                                           MoveItemResult_LastText};
  std::string key;  // one key buffer for every numbered key
  key.reserve(40);
  for (int64_t code = kShopResults.first(); code <= kShopResults.last(); ++code) {
    Add(texts, MsgEnum::LOGIN_ACK_CLIENT_HANDLE_SHOP_RESULT, code, kShopResults.Key(code, key));
  }
  for (int64_t code = kMoveItemResults.first(); code <= kMoveItemResults.last(); ++code) {
    Add(texts, MsgEnum::LOGIN_ACK_CLIENT_MOVE_ITEM_RESULT, code, kMoveItemResults.Key(code, key));
  }
  Add(texts, MsgEnum::LOGIN_ACK_CLIENT_MOVE_ITEM_RESULT, MoveItemResult_TryLater,
      "ServerErrMgr_MoveItemResult2000");
  // By code, from StrengthenResult_Success to StrengthenResult_Reset.
  constexpr std::array<TextKey, StrengthenResult_Reset + 1> kStrengthen = {
      "SkinInfo_EquipStrengthen_Success",   "SkinInfo_EquipStrengthen_NotExist",
      "SkinInfo_EquipStrengthen_DataError", "SkinInfo_EquipStrengthen_LevelLimit",
      "SkinInfo_EquipStrengthen_GoldLess",  "SkinInfo_EquipStrengthen_Reset"};
  // The code is also the index into kStrengthen, so the keys must stay in enumeration order.
  for (size_t code = StrengthenResult_Success; code < kStrengthen.size(); ++code) {
    Add(texts, MsgEnum::LOGIN_ACK_CLIENT_EQUIP_STRENGTHEN, static_cast<int64_t>(code),
        kStrengthen[code]);
  }
  std::sort(entries_.begin(), entries_.begin() + count_, [](const Entry& a, const Entry& b) {
    return Before(a.answer, a.code, b.answer, b.code);
  });
}

// kEntries must grow with each added group, since at() throws once the array is full.
void ServerError::Add(const TextLookup& texts, MsgEnum answer, int64_t code, TextKey key) {
  entries_.at(count_++) = Entry{answer, code, texts.GetText(key)};
}

std::optional<std::string_view> ServerError::Get(MsgEnum answer, int64_t code) const {
  auto end = entries_.begin() + count_;
  // The 0 is only a placeholder; the comparison uses the captured answer and code.
  auto it = std::lower_bound(entries_.begin(), end, 0, [&](const Entry& e, int) {
    return Before(e.answer, e.code, answer, code);
  });
  // The search stops at the first entry not before the pair, which may be a different one:
  // move-item code 1090 lands on 2000 and must give nothing.
  if (it == end || it->answer != answer || it->code != code) return std::nullopt;
  return it->text;
}

}  // namespace orbit
