#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

#include "orbit/protocol/CodecEntry.hpp"

namespace orbit::msg {

using Json = nlohmann::ordered_json;

// The record as a JSON object, fields in wire order: integers as numbers, u64 as decimal
// strings (no reader loses digits), floats as the shortest number that reads back to the same
// float ("nan", "inf", "-inf" as strings), nested records as objects, arrays as arrays.
Json RecordToJson(const CodecEntry& entry, void* record);

// Parses JSON text; throws BadInput with the parser's one-line reason.
Json ParseJsonText(std::string_view text);

// Sets the fields the object names, leaving the others as they are (a fresh record: its
// defaults), the way a partial record is merged over the defaults on a send. A nested object
// is merged over the nested record; an array replaces the list, each element merged over the
// element's defaults. Throws BadInput naming the field for a field the definition lacks, a
// value of the wrong kind or out of its wire range.
void JsonToRecord(const Json& object, const CodecEntry& entry, void* record);

}  // namespace orbit::msg
