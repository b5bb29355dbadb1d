#pragma once

#include "JsonRecord.hpp"
#include "Shape.hpp"

namespace orbit::msg {

// `orbit-msg schema`: every message and record as JSON, generated from the field lists, for
// readers in other languages:
//
//   {"schema": "orbit-protocol", "version": 1, "byteOrder": "little",
//    "framing": {"header": [{"name": "id", "type": "u16"}, {"name": "length", "type": "u32"}],
//                "maxBody": 1048576},
//    "types": {"u8": {"size": 1, "signed": false}, ..., "float": {"size": 4, ...},
//              "text": {"length": "u16", ...}, "array": {"count": "u16"}},
//    "messages": [{"id": 1023, "name": "LOGIN_ACK_CLIENT_RANKLIST_RESULT",
//                  "definition": "L2CAckRankListResult", "channel": "game",
//                  "from": "login", "to": "client"}, ...],
//    "reserved": [{"id": 1003, "name": ..., "definition": ...}, ...],
//    "records": [{"name": "L2CAckRankListResult", "fields": [
//                   {"name": "uiRankType", "type": "u32"},
//                   {"name": "sRankList", "type": "array",
//                    "element": {"type": "record", "record": "stRankAvatarInfo"}}]}, ...]}
//
// A field's type is a scalar's or text's label, or "record" with the record's name, or
// "array" with its element's type in the same form. Records are listed once each, every
// message's definition and every record inside one.
Json SchemaJson();

// The records of every message and every definition with a codec entry (the host's too).
Shapes AllShapes();

}  // namespace orbit::msg
