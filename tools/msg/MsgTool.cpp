#include "MsgTool.hpp"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "BadInput.hpp"
#include "Hex.hpp"
#include "JsonRecord.hpp"
#include "orbit/protocol/Definitions.hpp"
#include "orbit/protocol/MessageTable.hpp"
#include "orbit/util/TextFormat.hpp"

namespace orbit::msg {

namespace {

constexpr const char* kUsage =
    "usage: orbit-msg list\n"
    "       orbit-msg decode ID|NAME HEX\n"
    "       orbit-msg encode ID|NAME [JSON]\n"
    "\n"
    "  list     every message identifier: number, name, direction, definition, channel\n"
    "  decode   a message body given in hex, printed as JSON with fields in wire order\n"
    "  encode   a JSON object merged over the definition's defaults, printed as hex\n"
    "\n"
    "ID is a message number (1023); NAME a MsgEnum name (LOGIN_ACK_CLIENT_RANKLIST_RESULT)\n"
    "or a definition name (L2CAckRankListResult, stItemInfo). u64 values are decimal strings.\n"
    "Exit status: 0 done, 1 bad input, 2 usage error.\n";

// An error line is cut after this many bytes of its message.
constexpr size_t kMaxErrorLine = 300;

struct UsageError {
  std::string message;
};

// The definition an argument names, and how to call it in messages.
struct Target {
  const CodecEntry* entry;
  std::string label;
};

std::string RowLabel(const MessageTableRow& row) {
  return std::to_string(ToWire(row.id)) + " " + std::string(row.name) + " (" +
         std::string(row.entry->name) + ")";
}

Target ResolveNumber(std::string_view arg) {
  uint64_t number = 0;
  if (!ParseU64(arg, number) || number > 0xFFFF) {
    throw BadInput("unknown message id " + std::string(arg) + ": ids are 0 to 65535");
  }
  auto id = static_cast<uint16_t>(number);
  if (const MessageTableRow* row = gMessageTable().FindRow(id)) return {row->entry, RowLabel(*row)};
  for (const UncodedIdentifier& u : IdentifiersWithoutCodecEntry()) {
    if (ToWire(u.id) == id) {
      throw BadInput("message id " + std::string(arg) + " (" + std::string(u.name) +
                     ") has no codec entry: the client neither sends nor reads it");
    }
  }
  throw BadInput("unknown message id " + std::string(arg) + " (orbit-msg list shows them all)");
}

Target Resolve(std::string_view arg) {
  if (!arg.empty() && arg.find_first_not_of("0123456789") == std::string_view::npos) {
    return ResolveNumber(arg);
  }
  if (const MessageTableRow* row = gMessageTable().FindByName(arg)) {
    // A definition shared by several identifiers is named by itself, not by its first row.
    if (row->entry->name == arg) return {row->entry, std::string(arg)};
    return {row->entry, RowLabel(*row)};
  }
  if (const CodecEntry* entry = FindDefinition(arg)) return {entry, std::string(arg)};
  for (const UncodedIdentifier& u : IdentifiersWithoutCodecEntry()) {
    if (u.name == arg || u.definition == arg) {
      throw BadInput(std::string(arg) +
                     " has no codec entry: the client neither sends nor reads it");
    }
  }
  throw BadInput("unknown message or definition '" + std::string(arg) +
                 "' (orbit-msg list shows them all)");
}

std::string DirectionText(std::string_view msgEnumName) {
  Route route = RouteOf(msgEnumName);
  std::string server(route.server.empty() ? "?" : route.server);
  return route.fromClient ? "client to " + server : server + " to client";
}

void PrintRow(std::ostream& out, std::string_view number, std::string_view name,
              std::string_view direction, std::string_view definition, std::string_view channel) {
  char line[256];
  std::snprintf(line, sizeof line, "%-6.*s %-47.*s %-16.*s %-37.*s %.*s\n",
                static_cast<int>(number.size()), number.data(), static_cast<int>(name.size()),
                name.data(), static_cast<int>(direction.size()), direction.data(),
                static_cast<int>(definition.size()), definition.data(),
                static_cast<int>(channel.size()), channel.data());
  out << line;
}

int List(std::ostream& out) {
  struct Line {
    uint16_t id;
    std::string_view name;
    std::string definition;
    std::string_view channel;
  };
  std::vector<Line> lines;
  for (const MessageTableRow& row : gMessageTable().Rows()) {
    lines.push_back({ToWire(row.id), row.name, std::string(row.entry->name),
                     row.channel == Channel::IM ? "IM" : "game"});
  }
  for (const UncodedIdentifier& u : IdentifiersWithoutCodecEntry()) {
    lines.push_back({ToWire(u.id), u.name, std::string(u.definition) + " (no codec entry)", "-"});
  }
  std::sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) { return a.id < b.id; });
  PrintRow(out, "id", "name", "direction", "definition", "channel");
  for (const Line& line : lines) {
    PrintRow(out, std::to_string(line.id), line.name, DirectionText(line.name), line.definition,
             line.channel);
  }
  return 0;
}

int Decode(std::string_view what, std::string_view hex, std::ostream& out, std::ostream& err) {
  Target target = Resolve(what);
  std::vector<uint8_t> body = ParseHex(hex);
  RecordBox record(*target.entry);
  const uint8_t* end = body.data() + body.size();
  DecodeEnd read = target.entry->decode(body.data(), end, record.Get());
  if (!read.ok) {
    throw BadInput("body too short for " + target.label + ": its " + std::to_string(body.size()) +
                   " bytes end before the last field");
  }
  std::vector<std::string> notes;
  out << RecordToJson(*target.entry, record.Get(), &notes).dump(2) << '\n';
  for (const std::string& note : notes) err << "orbit-msg: note: " << note << '\n';
  if (size_t rest = static_cast<size_t>(end - read.pos); rest != 0) {
    err << "orbit-msg: note: " << rest << (rest == 1 ? " byte" : " bytes")
        << " after the last field ignored, as the client ignores them\n";
  }
  return 0;
}

int Encode(std::string_view what, std::string_view json, std::ostream& out) {
  Target target = Resolve(what);
  Json object = ParseJsonText(json);
  RecordBox record(*target.entry);
  JsonToRecord(object, *target.entry, record.Get());
  BinaryWriter writer;
  target.entry->encode(writer, record.Get());
  if (writer.Failed()) throw BadInput("a text or list is longer than 65535 and cannot be written");
  out << ToHex(writer.Bytes()) << '\n';
  return 0;
}

int Dispatch(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
  if (args.empty()) throw UsageError{"no command given"};
  std::string_view command = args[0];
  size_t operands = args.size() - 1;
  if (command == "help" || command == "--help" || command == "-h") {
    out << kUsage;
    return 0;
  }
  if (command == "list") {
    if (operands != 0) throw UsageError{"list takes no arguments"};
    return List(out);
  }
  if (command == "decode") {
    if (operands != 2) throw UsageError{"decode takes an id or name and a hex body"};
    return Decode(args[1], args[2], out, err);
  }
  if (command == "encode") {
    if (operands != 1 && operands != 2) {
      throw UsageError{"encode takes an id or name and, optionally, a JSON object"};
    }
    return Encode(args[1], operands == 2 ? args[2] : std::string_view("{}"), out);
  }
  throw UsageError{"unknown command '" + std::string(command) + "'"};
}

}  // namespace

int RunMsgTool(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
  try {
    return Dispatch(args, out, err);
  } catch (const UsageError& e) {
    err << "orbit-msg: " << e.message << "\n" << kUsage;
    return 2;
  } catch (const BadInput& e) {
    // One line of bounded length, whatever the input held.
    std::string_view what = e.what();
    std::string line(what.substr(0, Utf8Boundary(what, kMaxErrorLine)));
    if (line.size() < what.size()) line += "...";
    std::replace(line.begin(), line.end(), '\n', ' ');
    err << "orbit-msg: " << line << '\n';
    return 1;
  }
}

}  // namespace orbit::msg
