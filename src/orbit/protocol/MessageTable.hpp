#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "orbit/platform/services/HostTransport.hpp"
#include "orbit/protocol/CodecEntryFace.hpp"
#include "orbit/protocol/MsgEnum.hpp"

namespace orbit {

// One row of gMessageTable: identifier, its name, the channel it travels on, its definition.
struct MessageTableRow {
  MsgEnum id;
  std::string_view name;
  Channel channel;
  const CodecEntry* entry;
};

// Identifier to codec entry. Built once at compile time, read-only afterwards, so every
// runtime shares it without sharing any state.
class MessageTable {
 public:
  constexpr explicit MessageTable(std::span<const MessageTableRow> rows) : rows_(rows) {}

  const MessageTableRow* FindRow(uint16_t id) const;
  const CodecEntry* Find(uint16_t id) const {
    const MessageTableRow* row = FindRow(id);
    return row != nullptr ? row->entry : nullptr;
  }
  const MessageTableRow* FindByName(std::string_view name) const;
  std::span<const MessageTableRow> Rows() const { return rows_; }

 private:
  std::span<const MessageTableRow> rows_;  // sorted by id
};

const MessageTable& gMessageTable();

// An identifier the client neither sends nor reads: named, but without a codec entry, and
// therefore absent from gMessageTable.
struct UncodedIdentifier {
  MsgEnum id;
  std::string_view name;
  std::string_view definition;
};
std::span<const UncodedIdentifier> IdentifiersWithoutCodecEntry();

// Our server's messages to the host (HostMessages.hpp), sorted by id: outside gMessageTable,
// which the client logic dispatches from, so that the client never sees them; the host and
// the tools name and decode them like the others. Each row's name is its definition's.
std::span<const MessageTableRow> HostMessageRows();

// Sender and far end of a message, read from its MsgEnum name, which names the sender first
// (CLIENT_REQUEST_LOGIN_..., LOGIN_ACK_CLIENT_...). server is "login", "game", "relation", or
// empty for a name outside the scheme.
struct Route {
  bool fromClient;
  std::string_view server;
};
Route RouteOf(std::string_view msgEnumName);

}  // namespace orbit
