#pragma once

// The one JSON form of a record, for orbit-msg, the lobby shell's traffic and tests: fields in
// wire order, integers as numbers, u64 as decimal strings (no reader loses digits), floats as
// the shortest number that reads back to the same float ("nan", "inf", "-inf" as strings; a
// NaN of other bits as "nan:0x" and its 8 hex digits), nested records as objects, arrays as
// arrays. A text that is not valid UTF-8 is written as {"hex": "<its bytes>"} and noted.

#include <cstdint>
#include <string>
#include <vector>

#include "orbit/protocol/CodecEntry.hpp"

namespace orbit {

// The bits of the quiet NaN every C++ library makes, printed as "nan"; any other NaN keeps
// its bits in the text.
inline constexpr uint32_t kDefaultNanBits = 0x7FC00000;

// Appends the record's JSON object to out. Each text written as hex adds a line to notes
// ("field rankList[1].name is not valid UTF-8: written as {"hex": ...}") when notes is given.
void AppendRecordJson(std::string& out, const CodecEntry& entry, const void* record,
                      std::vector<std::string>* notes = nullptr);

std::string RecordJson(const CodecEntry& entry, const void* record,
                       std::vector<std::string>* notes = nullptr);

template <Record T>
std::string ToJson(const T& record) {
  return RecordJson(CodecEntryOf<T>(), &record);
}

}  // namespace orbit
