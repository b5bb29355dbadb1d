#include "Dissector.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "BadInput.hpp"
#include "Catalog.hpp"
#include "Schema.hpp"
#include "orbit/protocol/Framing.hpp"

namespace orbit::msg {

namespace {

// The type as the Lua tables below hold it: {"u32"}, {"text"}, {"record", "stItemInfo"},
// {"array", <element>}.
std::string LuaType(const TypeShape& type) {
  switch (type.kind) {
    case TypeShape::Kind::Record:
      return "{\"record\", \"" + type.label + "\"}";
    case TypeShape::Kind::Array:
      if (type.Element().kind == TypeShape::Kind::Array) {
        throw BadInput("an array of arrays has no dissector field names");
      }
      return "{\"array\", " + LuaType(type.Element()) + "}";
    default:
      return "{\"" + type.label + "\"}";
  }
}

// The dissector's code beneath the generated tables: the same for every protocol version.
constexpr const char* kBody = R"LUA(
local orbit = Proto("orbit", "orbit protocol")
orbit.prefs.game_port = Pref.uint("Game channel TCP port", 7001, "the server's game channel port")
orbit.prefs.im_port = Pref.uint("IM channel TCP port", 7002, "the server's IM (relation) port")

local F = {
  channel = ProtoField.string("orbit.channel", "Channel"),
  direction = ProtoField.string("orbit.direction", "Direction"),
  id = ProtoField.uint16("orbit.id", "Message id", base.DEC),
  length = ProtoField.uint32("orbit.length", "Body length", base.DEC),
  name = ProtoField.string("orbit.name", "Message"),
  definition = ProtoField.string("orbit.definition", "Definition"),
  rest = ProtoField.bytes("orbit.rest", "Bytes after the last field"),
  body = ProtoField.bytes("orbit.body", "Body"),
}

local E = {
  short = ProtoExpert.new("orbit.short", "Body too short for its fields", expert.group.MALFORMED,
                          expert.severity.ERROR),
  unknown = ProtoExpert.new("orbit.unknown", "Unknown message id", expert.group.UNDECODED,
                            expert.severity.WARN),
  too_long = ProtoExpert.new("orbit.too_long", "Body length beyond the limit",
                             expert.group.MALFORMED, expert.severity.ERROR),
}

local SCALAR = {
  u8 = {1, ProtoField.uint8}, s16 = {2, ProtoField.int16}, u16 = {2, ProtoField.uint16},
  s32 = {4, ProtoField.int32}, u32 = {4, ProtoField.uint32}, u64 = {8, ProtoField.uint64},
  float = {4, ProtoField.float},
}

-- One ProtoField per name: a value's field by its type, a record's a subtree, an array's count
-- "<name>.count" with its elements under it named <name>.
local function register(abbr, label, t)
  local kind = t[1]
  if SCALAR[kind] then
    if kind == "float" then
      F[abbr] = SCALAR[kind][2](abbr, label)
    else
      F[abbr] = SCALAR[kind][2](abbr, label, base.DEC)
    end
  elseif kind == "text" then
    F[abbr] = ProtoField.string(abbr, label, base.UNICODE)
  elseif kind == "record" then
    F[abbr] = ProtoField.none(abbr, label .. " (" .. t[2] .. ")")
  else
    F[abbr .. ".count"] = ProtoField.uint16(abbr .. ".count", label .. " count", base.DEC)
    register(abbr, label, t[2])
  end
end

for record, fields in pairs(RECORDS) do
  for _, field in ipairs(fields) do
    register("orbit." .. record .. "." .. field[1], field[1], field[2])
  end
end

local fieldList = {}
for _, field in pairs(F) do table.insert(fieldList, field) end
orbit.fields = fieldList
orbit.experts = {E.short, E.unknown, E.too_long}

-- Adds the value of type t at off under tree; the offset after it, or nil when the body ends
-- first.
local dissect_record
local function dissect_value(abbr, t, tvb, tree, off, stop)
  local kind = t[1]
  local scalar = SCALAR[kind]
  if scalar then
    if off + scalar[1] > stop then return nil end
    tree:add_le(F[abbr], tvb(off, scalar[1]))
    return off + scalar[1]
  elseif kind == "text" then
    if off + 2 > stop then return nil end
    local n = tvb(off, 2):le_uint()
    if off + 2 + n > stop then return nil end
    tree:add(F[abbr], tvb(off, 2 + n), n == 0 and "" or tvb:raw(off + 2, n))
    return off + 2 + n
  elseif kind == "record" then
    local item = tree:add(F[abbr], tvb(off, 0))
    local after = dissect_record(t[2], tvb, item, off, stop)
    if after then item:set_len(after - off) end
    return after
  else
    if off + 2 > stop then return nil end
    local n = tvb(off, 2):le_uint()
    local item = tree:add_le(F[abbr .. ".count"], tvb(off, 2))
    local at = off + 2
    for _ = 1, n do
      at = dissect_value(abbr, t[2], tvb, item, at, stop)
      if not at then return nil end
    end
    item:set_len(at - off)
    return at
  end
end

dissect_record = function(record, tvb, tree, off, stop)
  for _, field in ipairs(RECORDS[record]) do
    off = dissect_value("orbit." .. record .. "." .. field[1], field[2], tvb, tree, off, stop)
    if not off then return nil end
  end
  return off
end

local function channel_of(pinfo)
  local game, im = orbit.prefs.game_port, orbit.prefs.im_port
  if pinfo.src_port == game or pinfo.dst_port == game then
    return "game", pinfo.dst_port == game
  end
  return "im", pinfo.dst_port == im
end

local function frame_length(tvb, pinfo, offset)
  local length = tvb(offset + 2, 4):le_uint()
  if length > MAX_BODY then return tvb:len() - offset end  -- the rest is not read
  return HEADER_SIZE + length
end

local last_packet = nil
local function dissect_frame(tvb, pinfo, tree)
  local id = tvb(0, 2):le_uint()
  local length = tvb(2, 4):le_uint()
  local message = MESSAGES[id]
  local channel, toServer = channel_of(pinfo)
  local name = message and message[1] or ("unknown " .. id)
  pinfo.cols.protocol = "ORBIT"
  if last_packet ~= pinfo.number then  -- the packet's first frame: the info column anew
    last_packet = pinfo.number
    pinfo.cols.info:clear_fence()
    pinfo.cols.info = "orbit " .. name
  else
    pinfo.cols.info:append(", " .. name)
  end

  local subtree = tree:add(orbit, tvb(), "orbit " .. channel .. ", " .. name)
  subtree:add(F.channel, tvb(0, 0), channel)
  subtree:add(F.direction, tvb(0, 0), toServer and "to server" or "to client")
  subtree:add_le(F.id, tvb(0, 2))
  local lengthItem = subtree:add_le(F.length, tvb(2, 4))
  if length > MAX_BODY then
    lengthItem:add_proto_expert_info(E.too_long, "beyond " .. MAX_BODY .. " bytes")
    return
  end
  if not message then
    local item = subtree:add(F.body, tvb(HEADER_SIZE, length))
    item:add_proto_expert_info(E.unknown)
    return
  end
  subtree:add(F.name, tvb(0, 2), message[1])
  subtree:add(F.definition, tvb(0, 2), message[2])
  local stop = HEADER_SIZE + length
  local after = dissect_record(message[2], tvb, subtree, HEADER_SIZE, stop)
  if not after then
    subtree:add_proto_expert_info(E.short)
  elseif after < stop then
    subtree:add(F.rest, tvb(after, stop - after))
  end
end

function orbit.dissector(tvb, pinfo, tree)
  dissect_tcp_pdus(tvb, tree, HEADER_SIZE, frame_length, dissect_frame, true)
  return tvb:len()
end

local tcp = DissectorTable.get("tcp.port")
local registered = {}
local function register_ports()
  for _, port in ipairs(registered) do tcp:remove(port, orbit) end
  registered = {orbit.prefs.game_port, orbit.prefs.im_port}
  for _, port in ipairs(registered) do tcp:add(port, orbit) end
end
orbit.prefs_changed = register_ports
register_ports()
)LUA";

}  // namespace

void WriteDissector(std::ostream& out) {
  out << "-- orbit protocol dissector for Wireshark and tshark (tshark -X lua_script:orbit.lua),\n"
         "-- generated by `orbit-msg dissector` from the field lists: do not edit.\n\n";
  out << "local HEADER_SIZE = " << kFrameHeaderSize << "\n";
  out << "local MAX_BODY = " << kMaxFrameBody << "\n\n";
  out << "-- id = {name, definition, channel}\nlocal MESSAGES = {\n";
  for (const MessageTableRow* row : AllRows()) {
    out << "  [" << ToWire(row->id) << "] = {\"" << row->name << "\", \"" << row->entry->name
        << "\", \"" << (row->channel == Channel::IM ? "im" : "game") << "\"},\n";
  }
  out << "}\n\n-- record = {{field, type}, ...} in wire order\nlocal RECORDS = {\n";
  Shapes shapes = AllShapes();
  for (const RecordShape& record : shapes.All()) {
    out << "  [\"" << record.name << "\"] = {";
    for (const FieldShape& field : record.fields) {
      out << "\n    {\"" << field.name << "\", " << LuaType(field.type) << "},";
    }
    out << (record.fields.empty() ? "},\n" : "\n  },\n");
  }
  out << "}\n" << kBody;
}

void WriteDissectorFile(const std::string& path) {
  std::string partial = path + ".partial";
  {
    std::ofstream file(partial, std::ios::trunc);
    WriteDissector(file);
    if (!file.flush()) throw BadInput("cannot write " + partial + ": " + std::strerror(errno));
  }
  if (std::rename(partial.c_str(), path.c_str()) != 0) {
    throw BadInput("cannot write " + path + ": " + std::strerror(errno));
  }
}

}  // namespace orbit::msg
