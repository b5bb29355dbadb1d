// The one file that instantiates every codec entry: gMessageTable's rows, the identifiers
// without an entry and the list of definitions, all expanded from ORBIT_MESSAGE_LIST.

#include "orbit/protocol/Definitions.hpp"

#include <array>
#include <cstddef>

#include "orbit/protocol/CodecEntry.hpp"
#include "orbit/protocol/CommonRecords.hpp"
#include "orbit/protocol/GameMessages.hpp"
#include "orbit/protocol/HostMessages.hpp"
#include "orbit/protocol/LoginMessages.hpp"
#include "orbit/protocol/MessageList.hpp"
#include "orbit/protocol/MessageTable.hpp"
#include "orbit/protocol/RelationMessages.hpp"

namespace orbit {

namespace {

#define ORBIT_ROW_(number, name, channel, definition) \
  MessageTableRow{MsgEnum::name, #name, Channel::channel, &CodecEntryOf<definition>()},
#define ORBIT_NO_ROW_(number, name, channel, definition)
constexpr std::array kRows{ORBIT_MESSAGE_LIST(ORBIT_ROW_, ORBIT_NO_ROW_)};
#undef ORBIT_ROW_

#define ORBIT_UNCODED_(number, name, channel, definition) \
  UncodedIdentifier{MsgEnum::name, #name, #definition},
constexpr std::array kUncoded{ORBIT_MESSAGE_LIST(ORBIT_NO_ROW_, ORBIT_UNCODED_)};
#undef ORBIT_UNCODED_
#undef ORBIT_NO_ROW_

constexpr bool SortedAndUnique() {
  for (size_t i = 1; i < kRows.size(); ++i) {
    if (!(kRows[i - 1].id < kRows[i].id)) return false;
  }
  for (size_t i = 1; i < kUncoded.size(); ++i) {
    if (!(kUncoded[i - 1].id < kUncoded[i].id)) return false;
  }
  return true;
}
static_assert(SortedAndUnique(), "ORBIT_MESSAGE_LIST must be sorted by number, no repeats");

constexpr MessageTable kTable{kRows};

// The shared records, then every message's definition once (several identifiers may share
// one, as the heartbeats share NullStruct), in identifier order.
#define ORBIT_SHARED_(definition) &CodecEntryOf<definition>(),
constexpr std::array kShared{ORBIT_SHARED_RECORDS(ORBIT_SHARED_)};
#undef ORBIT_SHARED_

// By name: definition names are unique, and the addresses of two entries cannot be compared
// at compile time by every compiler and sanitizer.
constexpr bool Listed(const CodecEntry* entry, size_t rowsBefore) {
  for (const CodecEntry* shared : kShared) {
    if (shared->name == entry->name) return true;
  }
  for (size_t i = 0; i < rowsBefore; ++i) {
    if (kRows[i].entry->name == entry->name) return true;
  }
  return false;
}

constexpr size_t DefinitionCount() {
  size_t n = kShared.size();
  for (size_t i = 0; i < kRows.size(); ++i) n += !Listed(kRows[i].entry, i);
  return n;
}

constexpr auto kDefinitions = [] {
  std::array<const CodecEntry*, DefinitionCount()> all{};
  size_t n = 0;
  for (const CodecEntry* shared : kShared) all[n++] = shared;
  for (size_t i = 0; i < kRows.size(); ++i) {
    if (!Listed(kRows[i].entry, i)) all[n++] = kRows[i].entry;
  }
  return all;
}();

constexpr std::array kHostRows{
    MessageTableRow{static_cast<MsgEnum>(kHostMatchSummaryId), "G2HMatchSummary", Channel::Game,
                    &CodecEntryOf<G2HMatchSummary>()},
    MessageTableRow{static_cast<MsgEnum>(kHostClosingId), "G2HClosing", Channel::Game,
                    &CodecEntryOf<G2HClosing>()}};

constexpr std::array kHostDefinitions{
    &CodecEntryOf<MatchRankEntry>(), &CodecEntryOf<MatchSummary>(),
    &CodecEntryOf<G2HMatchSummary>(), &CodecEntryOf<G2HClosing>()};

}  // namespace

const MessageTable& gMessageTable() {
  return kTable;
}

std::span<const UncodedIdentifier> IdentifiersWithoutCodecEntry() {
  return kUncoded;
}

std::span<const MessageTableRow> HostMessageRows() {
  return kHostRows;
}

std::span<const CodecEntry* const> HostDefinitions() {
  return kHostDefinitions;
}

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
