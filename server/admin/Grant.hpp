#pragma once

#include <span>
#include <string>
#include <string_view>

#include "server/admin/OrbitServer.hpp"

namespace orbit::server {

// The one operator grammar for a player's values, read alike by the lobby shell's `grant`,
// `orbit-server --grant ACCOUNT ...` and `orbit-server admin grant ACCOUNT ...`:
//   level=N exp=N gold=N diamonds=N cups=N   set
//   gold+=N diamonds+=N exp+=N cups+=N       add
//   item=ID                                  give one of that item
// N is a whole number; the ranges (and whether a table has the item) are checked where the
// grant is applied, against the account's values. False with a one-line reason.
bool ParseGrant(std::span<const std::string> words, PlayerGrant& grant, std::string& error);

// "level=N exp=N ...": the grammar in one line, for usage texts.
std::string_view GrantGrammar();

}  // namespace orbit::server
