#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "JsonRecord.hpp"
#include "orbit/host/TrafficHistory.hpp"
#include "orbit/platform/headless/InMemoryTransport.hpp"
#include "orbit/protocol/MessageTable.hpp"

namespace orbit::lobby {

using msg::Json;

using host::Direction;
using host::TrafficEntry;

// The message an argument names: a MsgEnum name, a number, or a definition that only one
// identifier uses (our server's host messages by their definition's name). Empty with a one-line
// reason in error otherwise.
const MessageTableRow* FindMessage(std::string_view name, std::string& error);
// The row of an identifier: gMessageTable's, or one of our server's host messages.
const MessageTableRow* FindRow(uint16_t id);

// The body decoded as orbit-msg prints it, secrets hidden; absent when it does not decode.
std::optional<Json> DecodeBody(const CodecEntry& entry, std::span<const uint8_t> body);

// "<- game 1003 LOGIN_SEND_CLIENT_AVATAR_INFO {...}": one line per message for `msgs`.
std::string DescribeEntry(const TrafficEntry& entry);

// Passwords, signatures and tokens: replaced by "(hidden)" in what the shell shows, emptied in
// what it records.
void HideSecrets(Json& record, const Json& replacement);
std::vector<uint8_t> BodyWithoutSecrets(uint16_t id, std::span<const uint8_t> body);

// True when every field the expected object names has the expected value in actual (nested
// objects and arrays the same way); a number matches the decimal text of a u64.
bool JsonContains(const Json& actual, const Json& expected);

// A JSON object given on a command line; throws msg::BadInput with a one-line reason.
Json ParseJsonArgument(std::string_view text);

}  // namespace orbit::lobby
