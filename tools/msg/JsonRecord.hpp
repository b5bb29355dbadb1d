#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

#include <string>
#include <string_view>
#include <vector>

#include "orbit/protocol/CodecEntryFace.hpp"

namespace orbit::msg {

using Json = nlohmann::ordered_json;

// The deepest nesting of objects and arrays ParseJsonText accepts (a record nests a few levels).
constexpr size_t kMaxJsonDepth = 64;

// The record as a JSON object: the protocol's one JSON form (RecordJson.hpp). A text that is
// not valid UTF-8 is written as {"hex": "<its bytes>"}, which JsonToRecord reads back, and
// noted in `notes`.
Json RecordToJson(const CodecEntry& entry, const void* record,
                  std::vector<std::string>* notes = nullptr);

// Parses JSON text; throws BadInput with a one-line reason for bad JSON (the parser's),
// nesting deeper than kMaxJsonDepth or a key given twice in one object.
Json ParseJsonText(std::string_view text);

// The largest length up to `limit` that cuts `text` between UTF-8 characters.
size_t Utf8Boundary(std::string_view text, size_t limit);

// Sets the fields the object names, leaving the others as they are (a fresh record: its
// defaults), the way a partial record is merged over the defaults on a send. A nested object
// is merged over the nested record; an array replaces the list, each element merged over the
// element's defaults. Throws BadInput naming the field for a field the definition lacks, a
// value of the wrong kind or out of its wire range.
void JsonToRecord(const Json& object, const CodecEntry& entry, void* record);

}  // namespace orbit::msg
