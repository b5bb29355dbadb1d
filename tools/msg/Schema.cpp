/*
 * Builds one JSON document describing the wire protocol: framing, basic types, messages, reserved
 * identifiers and the fields of the records. Messages point to records by name, through
 * `definition`, and record fields do the same through `record`, so nested layouts are not repeated
 * inline. Json keeps its keys in insertion order, so the order of the statements in SchemaJson is
 * the order of the output.
 */
#include "Schema.hpp"

#include "Catalog.hpp"
#include "orbit/protocol/Framing.hpp"
#include "orbit/protocol/MessageTable.hpp"

namespace orbit::msg {

namespace {

// Recurses through arrays, so an array of u32 becomes {"type":"array","element":{"type":"u32"}}. A
// record gives only its name.
Json TypeJson(const TypeShape& type) {
  switch (type.kind) {
    case TypeShape::Kind::Record:
      return Json{{"type", "record"}, {"record", type.label}};
    case TypeShape::Kind::Array:
      return Json{{"type", "array"}, {"element", TypeJson(type.Element())}};
    default:
      return Json{{"type", type.label}};
  }
}

// Sender and receiver: the client and one of the servers, or our server and the host.
std::pair<std::string, std::string> Ends(const MessageTableRow& row) {
  // A name equal to the definition's own marks a host message, which has no client at either end.
  if (row.name == row.entry->name) return {"server", "host"};
  Route route = RouteOf(row.name);
  std::string server(route.server.empty() ? "server" : route.server);
  return route.fromClient ? std::pair{std::string("client"), server}
                          : std::pair{server, std::string("client")};
}

Json ScalarType(size_t size, bool isSigned) {
  return Json{{"size", size},
              {"signed", isSigned},
              {"encoding", isSigned ? "two's complement" : "unsigned binary"}};
}

}  // namespace

// Describes the definitions behind the messages and then the full list of entries, so records that
// no message names directly are included too.
Shapes AllShapes() {
  Shapes shapes;
  for (const MessageTableRow* row : AllRows()) shapes.Describe(*row->entry);
  for (const CodecEntry* entry : AllEntries()) shapes.Describe(*entry);
  return shapes;
}

Json SchemaJson() {
  Json schema;
  schema["schema"] = "orbit-protocol";
  schema["version"] = 1;
  schema["byteOrder"] = "little";
  schema["framing"] =
      Json{{"header", Json::array({Json{{"name", "id"}, {"type", "u16"}},
                                   Json{{"name", "length"}, {"type", "u32"}}})},
           {"headerSize", kFrameHeaderSize},
           {"maxBody", kMaxFrameBody},
           {"note",
            "on a stream transport each message is a frame: its id, the body's length in "
            "bytes, then the body; a body may be longer than its fields (the rest is ignored)"}};
  schema["types"] =
      Json{{"u8", ScalarType(1, false)},
           {"s16", ScalarType(2, true)},
           {"u16", ScalarType(2, false)},
           {"s32", ScalarType(4, true)},
           {"u32", ScalarType(4, false)},
           {"u64", ScalarType(8, false)},
           {"float", Json{{"size", 4}, {"encoding", "IEEE 754 binary32"}}},
           {"text", Json{{"length", "u16"}, {"unit", "byte"}, {"encoding", "UTF-8, unchecked"}}},
           {"array", Json{{"count", "u16"}, {"unit", "element"}}},
           {"record", Json{{"encoding", "its fields in order, nothing between them"}}}};

  // Starting from an explicit array makes an empty list print as [] where a default Json would
  // print null.
  Json messages = Json::array();
  for (const MessageTableRow* row : AllRows()) {
    auto [from, to] = Ends(*row);
    messages.push_back(Json{{"id", ToWire(row->id)},
                            {"name", row->name},
                            {"definition", row->entry->name},
                            {"channel", row->channel == Channel::IM ? "im" : "game"},
                            {"from", from},
                            {"to", to}});
  }
  schema["messages"] = std::move(messages);

  // Identifiers that are known but cannot be decoded are listed apart, so a reader of `messages`
  // can count on a definition with a codec entry.
  Json reserved = Json::array();
  for (const UncodedIdentifier& u : IdentifiersWithoutCodecEntry()) {
    reserved.push_back(Json{{"id", ToWire(u.id)}, {"name", u.name}, {"definition", u.definition}});
  }
  schema["reserved"] = std::move(reserved);

  Json records = Json::array();
  Shapes shapes = AllShapes();
  for (const RecordShape& record : shapes.All()) {
    Json fields = Json::array();
    for (const FieldShape& field : record.fields) {
      Json f{{"name", field.name}};
      // Merges the type's keys in beside the name, so a field is one flat object such as
      // {"name":"uiPlayerId","type":"u64"}.
      f.update(TypeJson(field.type));
      fields.push_back(std::move(f));
    }
    records.push_back(Json{{"name", record.name}, {"fields", std::move(fields)}});
  }
  schema["records"] = std::move(records);
  return schema;
}

}  // namespace orbit::msg
