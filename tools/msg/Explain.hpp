#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <span>
#include <string>

#include "orbit/protocol/CodecEntryFace.hpp"

namespace orbit::msg {

// `decode --explain`: one line per field in wire order with its offset, wire type and raw
// bytes beside its value, from a record the codec decoded out of `bytes`. Offsets count from
// `base` (a frame's place in its stream); nested records and array elements are indented.
//
//   offset  wire    bytes                     field
//        0  u32     01 00 00 00               uiRankType = 1
//        8  array   01 00                     sRankList: 1 × stRankAvatarInfo
//       10  record                              sRankList[0] (stRankAvatarInfo)
//       10  u64     09 00 00 00 00 00 00 00       uiPlayerId = 9
//
// Returns the bytes the fields took.
size_t ExplainRecord(std::ostream& out, const CodecEntry& entry, void* record,
                     std::span<const uint8_t> bytes, size_t base);

// One line of the same table for bytes that are not a field (a frame's header, the bytes
// after the last field).
void ExplainLine(std::ostream& out, size_t offset, std::string_view wire,
                 std::span<const uint8_t> raw, std::string_view text);

// The column heading.
void ExplainHeading(std::ostream& out);

}  // namespace orbit::msg
