/*
 * Turns message frames into readable JSON and text with their secrets hidden, and finds the
 * message that a user's argument names. An identifier leads through FindRow to a codec entry; a
 * RecordBox of that entry receives the decoded body, which becomes JSON and passes through
 * HideSecrets before it is shown or encoded again. JsonContains and ParseJsonArgument work on JSON
 * that a person wrote, one comparing it with a decoded record and the other reading it.
 */
#include "Traffic.hpp"
#include "orbit/text/NumberText.hpp"

#include <array>

#include "BadInput.hpp"
#include "Hex.hpp"
#include "orbit/protocol/Codec.hpp"
#include "orbit/protocol/HostMessages.hpp"
#include "orbit/util/TextFormat.hpp"

namespace orbit::lobby {

namespace {

constexpr std::array<std::string_view, 3> kSecretFields{"szPassword", "szSign", "token"};

}  // namespace

// The main table is asked first, so a host message is found only under an identifier that table
// lacks.
const MessageTableRow* FindRow(uint16_t id) {
  if (const MessageTableRow* row = gMessageTable().FindRow(id)) return row;
  for (const MessageTableRow& row : HostMessageRows()) {
    if (ToWire(row.id) == id) return &row;
  }
  return nullptr;
}

const MessageTableRow* FindMessage(std::string_view name, std::string& error) {
  const MessageTable& table = gMessageTable();
  uint64_t number = 0;
  if (ParseU64(name, number)) {
    // The range check comes before the cast: 66539 would otherwise wrap to 1003 and name another
    // message.
    if (number <= 0xFFFF) {
      if (const MessageTableRow* row = FindRow(static_cast<uint16_t>(number))) return row;
    }
    error = "unknown message id " + std::string(name);
    return nullptr;
  }
  const MessageTableRow* found = nullptr;
  for (const MessageTableRow& row : table.Rows()) {
    if (row.name == name) return &row;
    if (row.entry->name == name) {
      // Several rows may share one definition, so the scan goes on after a first match to learn
      // whether the name is ambiguous.
      if (found != nullptr) {
        error = std::string(name) + " is used by several messages: name one by its MsgEnum name";
        return nullptr;
      }
      found = &row;
    }
  }
  for (const MessageTableRow& row : HostMessageRows()) {
    if (found == nullptr && row.name == name) found = &row;
  }
  if (found == nullptr) error = "unknown message '" + std::string(name) + "'";
  return found;
}

std::optional<Json> DecodeBody(const CodecEntry& entry, std::span<const uint8_t> body) {
  RecordBox record(entry);
  if (!entry.decode(body.data(), body.data() + body.size(), record.Get()).ok) return std::nullopt;
  Json json = msg::RecordToJson(entry, record.Get());
  HideSecrets(json, "(hidden)");
  return json;
}

std::string DescribeEntry(const TrafficEntry& frame) {
  std::string line = frame.direction == Direction::In ? "<- " : "-> ";
  line += frame.channel == Channel::IM ? "im   " : "game ";
  line += FormatNumber(frame.id);
  const MessageTableRow* row = FindRow(frame.id);
  if (row == nullptr)
    return line + " (no codec entry, " + FormatNumber(frame.body.size()) + " bytes)";
  line += " " + std::string(row->name);
  std::optional<Json> json = DecodeBody(*row->entry, frame.body);
  if (!json) {
    return line + " (" + std::string(row->entry->name) + ": body too short, " +
           FormatNumber(frame.body.size()) + " bytes)";
  }
  // Text from the wire need not be valid UTF-8; the replace handler keeps dump from throwing on
  // it.
  return line + " " + json->dump(-1, ' ', false, Json::error_handler_t::replace);
}

void HideSecrets(Json& record, const Json& replacement) {
  if (record.is_array()) {
    for (Json& element : record) HideSecrets(element, replacement);
    return;
  }
  if (!record.is_object()) return;
  for (auto& [key, value] : record.items()) {
    bool secret = false;
    for (std::string_view field : kSecretFields) secret = secret || key == field;
    // Only a string is replaced, in place; whatever else a secret name holds is searched like the
    // other fields.
    if (secret && value.is_string()) {
      value = replacement;
    } else {
      HideSecrets(value, replacement);
    }
  }
}

std::vector<uint8_t> BodyWithoutSecrets(uint16_t id, std::span<const uint8_t> body) {
  std::vector<uint8_t> same(body.begin(), body.end());
  const CodecEntry* entry = gMessageTable().Find(id);
  if (entry == nullptr) return same;
  RecordBox record(*entry);
  if (!entry->decode(body.data(), body.data() + body.size(), record.Get()).ok) return same;
  Json json = msg::RecordToJson(*entry, record.Get());
  Json cleared = json;
  HideSecrets(cleared, "");
  // With nothing to hide the caller gets the exact input bytes, not a re-encoding of them.
  if (cleared == json) return same;
  RecordBox rewritten(*entry);
  msg::JsonToRecord(cleared, *entry, rewritten.Get());
  BinaryWriter writer;
  entry->encode(writer, rewritten.Get());
  return {writer.Bytes().begin(), writer.Bytes().end()};
}

// Walks the expected value, so fields that only actual has are ignored, while arrays must agree in
// length and order: {"a":1} is found in {"a":1,"b":2}, but [1] is not found in [1,2].
bool JsonContains(const Json& actual, const Json& expected) {
  if (expected.is_object()) {
    if (!actual.is_object()) return false;
    for (const auto& [key, value] : expected.items()) {
      auto it = actual.find(key);
      if (it == actual.end() || !JsonContains(*it, value)) return false;
    }
    return true;
  }
  if (expected.is_array()) {
    if (!actual.is_array() || actual.size() != expected.size()) return false;
    for (size_t i = 0; i < expected.size(); ++i) {
      if (!JsonContains(actual[i], expected[i])) return false;
    }
    return true;
  }
  // The dumped digits are compared, so an expected 42 matches the text "42" but not "042".
  if (expected.is_number_integer() && actual.is_string()) {
    return actual.get<std::string>() == expected.dump();
  }
  if (expected.is_number() && actual.is_number()) {
    return expected.get<double>() == actual.get<double>();
  }
  return actual == expected;
}

Json ParseJsonArgument(std::string_view text) {
  Json json = msg::ParseJsonText(text);
  if (!json.is_object()) throw msg::BadInput("fields must be a JSON object: {\"name\": value}");
  return json;
}

}  // namespace orbit::lobby
