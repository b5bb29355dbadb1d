/*
 * Finds message rows by wire number or by name, and reads from a message's enum name who sends it
 * and which server is at the other end. Both lookups return pointers into the span the table was
 * given, or null when nothing matches.
 */
#include "orbit/protocol/MessageTable.hpp"

#include <algorithm>

namespace orbit {

namespace {

std::string_view ServerWord(std::string_view word) {
  if (word == "LOGIN") return "login";
  if (word == "GAME") return "game";
  if (word == "RELATION") return "relation";
  return {};
}

std::string_view FirstWord(std::string_view name) {
  return name.substr(0, name.find('_'));
}

std::string_view AfterFirstWord(std::string_view name) {
  size_t cut = name.find('_');
  return cut == std::string_view::npos ? std::string_view{} : name.substr(cut + 1);
}

}  // namespace

const MessageTableRow* MessageTable::FindRow(uint16_t id) const {
  auto it =
      std::lower_bound(rows_.begin(), rows_.end(), id,
                       [](const MessageTableRow& row, uint16_t v) { return ToWire(row.id) < v; });
  // lower_bound stops at the first id not below the one sought, so with ids 3 and 7 a search for 5
  // lands on 7 and must be rejected here.
  return it != rows_.end() && ToWire(it->id) == id ? &*it : nullptr;
}

const MessageTableRow* MessageTable::FindByName(std::string_view name) const {
  for (const MessageTableRow& row : rows_) {
    if (row.name == name || row.entry->name == name) return &row;
  }
  return nullptr;
}

Route RouteOf(std::string_view msgEnumName) {
  if (FirstWord(msgEnumName) == "CLIENT") {
    // CLIENT_REQUEST_LOGIN_..., CLIENT_NOTIFY_GAME_..., CLIENT_AND_LOGIN_...
    std::string_view kindAndRest = AfterFirstWord(msgEnumName);
    // CLIENT_REQUEST_LOGIN_X loses CLIENT, then REQUEST, and LOGIN gives "login". With too few
    // words the view is empty, and so is the server.
    return Route{true, ServerWord(FirstWord(AfterFirstWord(kindAndRest)))};
  }
  return Route{false, ServerWord(FirstWord(msgEnumName))};
}

}  // namespace orbit
