#include "orbit/protocol/MessageTable.hpp"

#include <algorithm>
#include <array>

#include "orbit/protocol/CommonRecords.hpp"
#include "orbit/protocol/LoginMessages.hpp"
#include "orbit/protocol/RelationMessages.hpp"

namespace orbit {

namespace {

#define ORBIT_ROW(id, channel, Type)                          \
  MessageTableRow {                                           \
    MsgEnum::id, #id, Channel::channel, &CodecEntryOf<Type>() \
  }

// Sorted by identifier; the definitions without a codec entry (1003, 1004, 1009, 1010) are
// deliberately absent.
constexpr std::array kRows{
    ORBIT_ROW(CLIENT_AND_LOGIN_HEART_BEAT, Game, NullStruct),
    ORBIT_ROW(LOGIN_ACK_CLIENT_HEART_BEAT, Game, NullStruct),
    ORBIT_ROW(LOGIN_SEND_CLIENT_AVATAR_INFO, Game, L2CSendAvatarInfo),
    ORBIT_ROW(LOGIN_ACK_CLIENT_RANKLIST_RESULT, Game, L2CAckRankListResult),
    ORBIT_ROW(RELATION_ACK_CLIENT_RELATION_PAGE_RESULT, IM, R2CAckRelationPageResult),
};

#undef ORBIT_ROW

constexpr bool SortedAndUnique() {
  for (size_t i = 1; i < kRows.size(); ++i) {
    if (!(kRows[i - 1].id < kRows[i].id)) return false;
  }
  return true;
}
static_assert(SortedAndUnique(), "gMessageTable rows must be sorted by identifier, no repeats");

constexpr MessageTable kTable{kRows};

}  // namespace

const MessageTableRow* MessageTable::FindRow(uint16_t id) const {
  auto it =
      std::lower_bound(rows_.begin(), rows_.end(), id,
                       [](const MessageTableRow& row, uint16_t v) { return ToWire(row.id) < v; });
  return it != rows_.end() && ToWire(it->id) == id ? &*it : nullptr;
}

const MessageTableRow* MessageTable::FindByName(std::string_view name) const {
  for (const MessageTableRow& row : rows_) {
    if (row.name == name || row.entry->name == name) return &row;
  }
  return nullptr;
}

const MessageTable& gMessageTable() {
  return kTable;
}

}  // namespace orbit
