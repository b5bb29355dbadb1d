#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "orbit/protocol/CodecEntryFace.hpp"
#include "orbit/protocol/MessageTable.hpp"

namespace orbit::msg {

// Every message the project defines, the client's (gMessageTable) and our server's messages to
// the host, and every definition with a codec entry: what orbit-msg names, decodes and
// describes.

// The row of an identifier, or null.
const MessageTableRow* FindAnyRow(uint16_t id);

// Every row, sorted by identifier.
std::vector<const MessageTableRow*> AllRows();

// Every definition with a codec entry, the host's included.
std::vector<const CodecEntry*> AllEntries();

// The definition of that name, or null.
const CodecEntry* FindAnyDefinition(std::string_view name);

}  // namespace orbit::msg
