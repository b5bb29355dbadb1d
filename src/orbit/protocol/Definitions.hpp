#pragma once

#include <span>
#include <string_view>

#include "orbit/protocol/CodecEntryFace.hpp"

namespace orbit {

// Every definition with a codec entry, identifier or not: the shared records, then the
// messages of the login, game and relation servers. gMessageTable maps identifiers into it.
std::span<const CodecEntry* const> AllDefinitions();

// The definitions of our server's messages to the host and the records only they use.
std::span<const CodecEntry* const> HostDefinitions();

// The definition of that name (C2LRequestRankList, stItemInfo), or null.
const CodecEntry* FindDefinition(std::string_view name);

}  // namespace orbit
