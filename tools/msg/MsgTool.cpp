/*
 * Runs the orbit-msg commands: the first argument picks one, names and numbers are resolved to
 * codec definitions, and results are printed as tables, JSON or hex. Resolve turns an argument
 * into a Target, whose entry then decodes into or encodes from a RecordBox. Helpers report trouble
 * by throwing, UsageError for a malformed command line and BadInput for unusable data, and
 * RunMsgTool turns these into exit status 2 and 1. Decoding frames differs: it catches BadInput
 * frame by frame, so one bad frame does not hide those after it.
 */
#include "MsgTool.hpp"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <sstream>
#include <string>
#include <vector>

#include "BadInput.hpp"
#include "Catalog.hpp"
#include "Dissector.hpp"
#include "Explain.hpp"
#include "FrameInput.hpp"
#include "Hex.hpp"
#include "JsonRecord.hpp"
#include "Schema.hpp"
#include "Shape.hpp"
#include "orbit/protocol/Definitions.hpp"
#include "orbit/protocol/Framing.hpp"
#include "orbit/protocol/MessageTable.hpp"
#include "orbit/util/BinaryWriter.hpp"
#include "orbit/util/TextFormat.hpp"

namespace orbit::msg {

namespace {

constexpr const char* kUsage =
    "usage: orbit-msg list\n"
    "       orbit-msg fields ID|NAME\n"
    "       orbit-msg decode ID|NAME HEX\n"
    "       orbit-msg decode --hex|--binary ID|NAME FILE|-\n"
    "       orbit-msg decode --frames --hex|--binary|--recording FILE|-\n"
    "       orbit-msg encode ID|NAME [JSON]\n"
    "       orbit-msg schema\n"
    "       orbit-msg dissector [FILE]\n"
    "\n"
    "  list     every message identifier: number, name, direction, definition, channel\n"
    "  fields   a message's or record's fields in wire order with their types\n"
    "  decode   a message body, printed as JSON with fields in wire order; with --explain (any\n"
    "           decode), one line per field: offset, wire type and raw bytes beside the value\n"
    "           --hex/--binary: the body is read from FILE or standard input (-), as hex text\n"
    "           or as raw bytes; --frames: the input is whole frames (u16 id, u32 body length,\n"
    "           body), one or a stream of them, or an orbit-lobby recording's inbound frames\n"
    "  encode   a JSON object merged over the definition's defaults, printed as hex\n"
    "  schema   every message and record as JSON: ids, names, fields in wire order with their\n"
    "           types, the framing and the byte order\n"
    "  dissector  a Lua dissector of both channels for Wireshark and tshark (to FILE, whole,\n"
    "           or to standard output)\n"
    "\n"
    "ID is a message number (1023); NAME a MsgEnum name (LOGIN_ACK_CLIENT_RANKLIST_RESULT)\n"
    "or a definition name (L2CAckRankListResult, stItemInfo, G2HMatchSummary). u64 values are\n"
    "decimal strings. Exit status: 0 done, 1 bad input, 2 usage error.\n";

// An error line is cut after this many bytes of its message.
constexpr size_t kMaxErrorLine = 300;

// Thrown for a command line that cannot be run as written; RunMsgTool prints the message and then
// the whole usage text. It has no base class, so a handler for BadInput does not catch it.
struct UsageError {
  std::string message;
};

// The definition an argument names, the message row when it names a message, and how to call
// it in messages.
struct Target {
  const CodecEntry* entry;
  // Null when the argument named a definition that could not be tied to exactly one message, so
  // users of a Target must test it.
  const MessageTableRow* row;
  std::string label;
};

std::string RowLabel(const MessageTableRow& row) {
  return std::to_string(ToWire(row.id)) + " " + std::string(row.name) + " (" +
         std::string(row.entry->name) + ")";
}

Target RowTarget(const MessageTableRow& row) {
  // A host message's name is its definition's: said once.
  std::string label = row.name == row.entry->name
                          ? std::to_string(ToWire(row.id)) + " " + std::string(row.name)
                          : RowLabel(row);
  return {row.entry, &row, std::move(label)};
}

// Turns a decimal id into its Target. An id that is known but has no codec entry gets its own
// message, so the user can tell it from a number that means nothing.
Target ResolveNumber(std::string_view arg) {
  uint64_t number = 0;
  // The range is tested on the 64-bit value, before the narrowing below: 65537 would otherwise
  // become id 1 and quietly name another message.
  if (!ParseU64(arg, number) || number > 0xFFFF) {
    throw BadInput("unknown message id " + std::string(arg) + ": ids are 0 to 65535");
  }
  auto id = static_cast<uint16_t>(number);
  if (const MessageTableRow* row = FindAnyRow(id)) return RowTarget(*row);
  for (const UncodedIdentifier& u : IdentifiersWithoutCodecEntry()) {
    if (ToWire(u.id) == id) {
      throw BadInput("message id " + std::string(arg) + " (" + std::string(u.name) +
                     ") has no codec entry: the client neither sends nor reads it");
    }
  }
  throw BadInput("unknown message id " + std::string(arg) + " (orbit-msg list shows them all)");
}

// Tries the readings of an argument from the most specific to the least: a number, a message name,
// a name the message table knows, a bare definition, and last the identifiers without a codec
// entry, which only serve to give a better error. The first match wins, so changing the order can
// change what a name means.
Target Resolve(std::string_view arg) {
  if (!arg.empty() && arg.find_first_not_of("0123456789") == std::string_view::npos) {
    return ResolveNumber(arg);
  }
  for (const MessageTableRow* row : AllRows()) {
    if (row->name == arg) return RowTarget(*row);
  }
  if (const MessageTableRow* row = gMessageTable().FindByName(arg)) {
    // The table found the row by something other than its definition's name, so the argument means
    // that one message.
    if (row->entry->name != arg) return RowTarget(*row);
    // A definition is called by its own name; its message is known when only one uses it.
    const MessageTableRow* only = nullptr;
    size_t users = 0;
    for (const MessageTableRow& other : gMessageTable().Rows()) {
      // The count goes up for each row sharing the entry, but only the first is remembered. With
      // two users the count ends at 2 and the remembered row is dropped below, since choosing
      // either would be arbitrary.
      if (other.entry == row->entry && ++users == 1) only = &other;
    }
    return {row->entry, users == 1 ? only : nullptr, std::string(arg)};
  }
  if (const CodecEntry* entry = FindAnyDefinition(arg)) return {entry, nullptr, std::string(arg)};
  for (const UncodedIdentifier& u : IdentifiersWithoutCodecEntry()) {
    if (u.name == arg || u.definition == arg) {
      throw BadInput(std::string(arg) +
                     " has no codec entry: the client neither sends nor reads it");
    }
  }
  throw BadInput("unknown message or definition '" + std::string(arg) +
                 "' (orbit-msg list shows them all)");
}

// A row whose name equals its definition's name is a host message and has no route to look up. For
// the others, a route without a server shows "?" in its place.
std::string DirectionText(const MessageTableRow& row) {
  if (row.name == row.entry->name) return "server to host";  // the host messages
  Route route = RouteOf(row.name);
  std::string server(route.server.empty() ? "?" : route.server);
  return route.fromClient ? "client to " + server : server + " to client";
}

std::string_view ChannelText(Channel channel) {
  return channel == Channel::IM ? "IM" : "game";
}

void PrintRow(std::ostream& out, std::string_view number, std::string_view name,
              std::string_view direction, std::string_view definition, std::string_view channel) {
  char line[256];
  // A string_view need not end in a zero, so each goes in with its size as the precision. The
  // widths only pad: a longer name pushes the later columns to the right.
  std::snprintf(line, sizeof line, "%-6.*s %-47.*s %-16.*s %-37.*s %.*s\n",
                static_cast<int>(number.size()), number.data(), static_cast<int>(name.size()),
                name.data(), static_cast<int>(direction.size()), direction.data(),
                static_cast<int>(definition.size()), definition.data(),
                static_cast<int>(channel.size()), channel.data());
  out << line;
}

// Gathers the coded messages and the identifiers without a codec entry in one list, so that
// sorting by id interleaves them. The direction and definition are owned strings because some are
// put together here.
int List(std::ostream& out) {
  struct Line {
    uint16_t id;
    std::string_view name;
    std::string direction;
    std::string definition;
    std::string_view channel;
  };
  std::vector<Line> lines;
  for (const MessageTableRow* row : AllRows()) {
    lines.push_back({ToWire(row->id), row->name, DirectionText(*row), std::string(row->entry->name),
                     ChannelText(row->channel)});
  }
  for (const UncodedIdentifier& u : IdentifiersWithoutCodecEntry()) {
    Route route = RouteOf(u.name);
    std::string server(route.server.empty() ? "?" : route.server);
    // These identifiers come without a channel, hence the dash.
    lines.push_back({ToWire(u.id), u.name,
                     route.fromClient ? "client to " + server : server + " to client",
                     std::string(u.definition) + " (no codec entry)", "-"});
  }
  std::sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) { return a.id < b.id; });
  PrintRow(out, "id", "name", "direction", "definition", "channel");
  for (const Line& line : lines) {
    PrintRow(out, std::to_string(line.id), line.name, line.direction, line.definition,
             line.channel);
  }
  return 0;
}

// `fields`: a record's fields, nested records and array elements indented under them.
void PrintFields(std::ostream& out, const Shapes& shapes, const RecordShape& record, int depth);

// Arrays are unwrapped recursively, so an array of records labelled stItemInfo reads "array of
// record stItemInfo".
std::string TypeText(const TypeShape& type) {
  if (type.kind == TypeShape::Kind::Array) return "array of " + TypeText(type.Element());
  if (type.kind == TypeShape::Kind::Record) return "record " + type.label;
  return type.label;
}

// Prints what lies inside a field's type, and nothing for a scalar or text. An array adds no depth
// of its own, so a record's fields are indented alike whether it stands alone or is an element.
void PrintNested(std::ostream& out, const Shapes& shapes, const TypeShape& type, int depth) {
  if (type.kind == TypeShape::Kind::Record) {
    // Find's result is used directly, so `shapes` must already hold the nested record; Fields
    // describes the outer definition before printing.
    PrintFields(out, shapes, *shapes.Find(type.label), depth + 1);
  } else if (type.kind == TypeShape::Kind::Array) {
    PrintNested(out, shapes, type.Element(), depth);
  }
}

// Takes turns with PrintNested to walk the whole tree, so it relies on definitions that do not
// contain themselves. Depth 0 indents by two spaces, depth 1 by four.
void PrintFields(std::ostream& out, const Shapes& shapes, const RecordShape& record, int depth) {
  for (const FieldShape& field : record.fields) {
    std::string name = std::string(2 * depth + 2, ' ') + field.name;
    char line[160];
    std::snprintf(line, sizeof line, "%-36s %s\n", name.c_str(), TypeText(field.type).c_str());
    out << line;
    PrintNested(out, shapes, field.type, depth);
  }
}

// Words the entry's minimum wire size as exact or as a lower bound. A minimum of 8 gives "8 bytes"
// for a record of scalars, and "at least 8 bytes" once a text or array appears at any level.
std::string SizeText(const CodecEntry& entry, const Shapes& shapes, const RecordShape& record) {
  // Fixed when nothing inside holds a text or an array.
  bool fixed = true;
  // A lambda cannot call itself by name, so it receives itself as its first argument.
  auto visit = [&](auto&& self, const RecordShape& r) -> void {
    for (const FieldShape& f : r.fields) {
      // An array's elements need no visit: its count alone makes the size vary.
      if (f.type.kind == TypeShape::Kind::Text || f.type.kind == TypeShape::Kind::Array) {
        fixed = false;
      } else if (f.type.kind == TypeShape::Kind::Record) {
        self(self, *shapes.Find(f.type.label));
      }
    }
  };
  visit(visit, record);
  std::string bytes = std::to_string(entry.minWireSize);
  return fixed ? bytes + (entry.minWireSize == 1 ? " byte" : " bytes")
               : "at least " + bytes + (entry.minWireSize == 1 ? " byte" : " bytes");
}

int Fields(std::string_view what, std::ostream& out) {
  Target target = Resolve(what);
  Shapes shapes;
  const RecordShape& record = shapes.Describe(*target.entry);
  if (target.row != nullptr) {
    // The label is built again from the row, because Resolve labels a definition by the bare name
    // typed, and here the message's number should show too.
    out << RowTarget(*target.row).label << ": " << ChannelText(target.row->channel) << " channel, "
        << DirectionText(*target.row) << ", " << SizeText(*target.entry, shapes, record) << '\n';
  } else {
    out << target.label << ": a record, " << SizeText(*target.entry, shapes, record) << '\n';
  }
  if (record.fields.empty()) out << "  (no fields)\n";
  PrintFields(out, shapes, record, 0);
  return 0;
}

// How decode reads its input.
enum class InputForm { Argument, Hex, Binary, Recording };

// The parsed decode arguments. `operands` holds just FILE or "-" with --frames, and otherwise the
// id or name followed by the hex body or the file; its views point into the caller's arguments.
struct DecodeOptions {
  bool explain = false;
  bool frames = false;
  InputForm form = InputForm::Argument;
  std::vector<std::string_view> operands;
};

// Collects everything first and checks the combinations afterwards, so options may stand before,
// between or after the operands. Later steps index `operands` without testing its size and rely on
// the checks made here.
DecodeOptions ParseDecodeOptions(std::span<const std::string_view> args) {
  DecodeOptions options;
  int forms = 0;
  for (std::string_view arg : args) {
    if (arg == "--explain") {
      options.explain = true;
    } else if (arg == "--frames") {
      options.frames = true;
    } else if (arg == "--hex" || arg == "--binary" || arg == "--recording") {
      // Counts occurrences, not distinct forms, so giving --hex twice is refused as well.
      ++forms;
      options.form = arg == "--hex"      ? InputForm::Hex
                     : arg == "--binary" ? InputForm::Binary
                                         : InputForm::Recording;
    } else if (arg.size() > 2 && arg.substr(0, 2) == "--") {
      throw UsageError{"decode has no option " + std::string(arg)};
    } else {
      // A lone "-" for standard input ends up here, as the option test above needs more than two
      // characters starting with "--".
      options.operands.push_back(arg);
    }
  }
  if (forms > 1) throw UsageError{"decode takes one of --hex, --binary and --recording"};
  if (options.frames) {
    if (options.operands.size() != 1) throw UsageError{"decode --frames takes a FILE or -"};
    if (options.form == InputForm::Argument) {
      throw UsageError{"decode --frames needs --hex, --binary or --recording: how to read FILE"};
    }
    return options;
  }
  if (options.form == InputForm::Recording) {
    throw UsageError{"--recording reads frames: decode --frames --recording FILE"};
  }
  if (options.operands.size() != 2) {
    throw UsageError{"decode takes an id or name and a hex body (or --hex/--binary FILE|-)"};
  }
  // Without a form, the second operand is itself the hex text, so "-" would be parsed as digits
  // instead of naming standard input.
  if (options.form == InputForm::Argument && options.operands[1] == "-") {
    throw UsageError{"decode ID - needs --hex or --binary: how to read standard input"};
  }
  return options;
}

// Copies the characters unchanged, so zero bytes and line ends in a binary input survive.
std::vector<uint8_t> BytesOf(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()),
          reinterpret_cast<const uint8_t*>(text.data()) + text.size()};
}

std::string Plural(size_t n, std::string_view word) {
  return std::to_string(n) + " " + std::string(word) + (n == 1 ? "" : "s");
}

// Decodes one body as the target's definition and prints it (JSON or the explain table).
// `base` is the body's offset in the input, for --explain. Throws BadInput when it does not
// decode.
void DecodeBody(const Target& target, std::span<const uint8_t> body, size_t base, bool explain,
                std::ostream& out, std::ostream& err) {
  RecordBox record(*target.entry);
  const uint8_t* end = body.data() + body.size();
  DecodeEnd read = target.entry->decode(body.data(), end, record.Get());
  // Tested before anything is printed, so a body that is too short leaves no partial JSON or table
  // on `out`.
  if (!read.ok) {
    throw BadInput("body too short for " + target.label + ": its " + Plural(body.size(), "byte") +
                   " end before the last field");
  }
  // Bytes past the last field are not an error. A 12-byte body whose fields take 10 leaves 2,
  // shown at base + 10 in the table or mentioned in a note.
  size_t rest = static_cast<size_t>(end - read.pos);
  if (explain) {
    size_t used = ExplainRecord(out, *target.entry, record.Get(), body, base);
    if (rest != 0) {
      ExplainLine(out, base + used, "rest", body.subspan(used),
                  Plural(rest, "byte") + " after the last field, ignored as the client does");
    }
    return;
  }
  std::vector<std::string> notes;
  out << RecordToJson(*target.entry, record.Get(), &notes).dump(2) << '\n';
  // Notes go to `err` so that `out` carries nothing but the JSON and can be piped on.
  for (const std::string& note : notes) err << "orbit-msg: note: " << note << '\n';
  if (rest != 0) {
    err << "orbit-msg: note: " << Plural(rest, "byte")
        << " after the last field ignored, as the client ignores them\n";
  }
}

std::vector<uint8_t> ReadBody(const DecodeOptions& options, std::istream& in) {
  // ParseDecodeOptions has made sure of two operands here, so the last is the hex text or the
  // file.
  std::string_view source = options.operands.back();
  if (options.form == InputForm::Argument) return ParseHex(source);
  std::string whole = ReadWhole(source, in);
  return options.form == InputForm::Hex ? ParseHex(whole) : BytesOf(whole);
}

// Every frame, each with a heading; a frame that cannot be decoded is reported and the rest
// go on. 1 when any frame failed or the input ended inside one.
int DecodeFrames(const DecodeOptions& options, std::istream& in, std::ostream& out,
                 std::ostream& err) {
  std::string whole = ReadWhole(options.operands[0], in);
  // `bytes` and `recorded` own what the frames' spans point to, one for a stream and the other for
  // a recording. Both are declared outside the branch because they must live until the loop is
  // done.
  std::vector<uint8_t> bytes;
  std::deque<Frame> recorded;
  FrameStream stream;
  if (options.form == InputForm::Recording) {
    stream.frames = RecordingFrames(whole, recorded);
  } else {
    bytes = options.form == InputForm::Hex ? ParseHex(whole) : BytesOf(whole);
    stream = SplitFrames(bytes);
  }
  int status = 0;
  size_t number = 0;
  for (const InputFrame& frame : stream.frames) {
    ++number;
    std::string heading = "frame " + std::to_string(number) + " at " + frame.where;
    try {
      const MessageTableRow* row = FindAnyRow(frame.id);
      if (row == nullptr) {
        throw BadInput("unknown message id " + std::to_string(frame.id) + ", " +
                       Plural(frame.body.size(), "byte") + " of body");
      }
      Target target = RowTarget(*row);
      // Printed before the body is decoded, so a frame that then fails still has its heading on
      // `out` while the reason goes to `err`.
      out << heading << ": " << target.label << ", " << Plural(frame.body.size(), "byte")
          << " of body\n";
      size_t base = frame.offset;
      if (options.explain) {
        ExplainHeading(out);
        // Only frames cut from a stream have header bytes to show; for a recording `bytes` is
        // empty and the offset is 0.
        if (frame.framed) {
          std::span<const uint8_t> header(bytes.data() + frame.offset, kFrameHeaderSize);
          ExplainLine(out, base, "u16", header.first(2), "frame id = " + std::to_string(frame.id));
          ExplainLine(out, base + 2, "u32", header.subspan(2),
                      "frame length = " + std::to_string(frame.body.size()));
          // Moves past the header so field offsets count in the stream: for a frame at 12 the id
          // is at 12, the length at 14 and the first field at 18.
          base += kFrameHeaderSize;
        }
      }
      DecodeBody(target, frame.body, base, options.explain, out, err);
    } catch (const BadInput& e) {
      err << "orbit-msg: " << heading << ": " << e.what() << '\n';
      status = 1;
    }
  }
  // Reported after the whole frames, matching its place in the input, and it makes the status 1
  // even when they all decoded.
  if (!stream.rest.empty()) {
    err << "orbit-msg: " << stream.rest << '\n';
    status = 1;
  }
  // Empty input is worth a note but is not a failure: the status stays 0.
  if (stream.frames.empty() && stream.rest.empty()) err << "orbit-msg: note: no frames\n";
  return status;
}

int Decode(const DecodeOptions& options, std::istream& in, std::ostream& out, std::ostream& err) {
  if (options.frames) return DecodeFrames(options, in, out, err);
  Target target = Resolve(options.operands[0]);
  // Read after Resolve, so an unknown name is reported without waiting for standard input.
  std::vector<uint8_t> body = ReadBody(options, in);
  if (options.explain) {
    out << target.label << ", " << Plural(body.size(), "byte") << '\n';
    ExplainHeading(out);
  }
  DecodeBody(target, body, 0, options.explain, out, err);
  return 0;
}

int Encode(std::string_view what, std::string_view json, std::ostream& out) {
  Target target = Resolve(what);
  Json object = ParseJsonText(json);
  RecordBox record(*target.entry);
  // Only the fields the object names are set, so the rest are encoded with the fresh record's
  // defaults.
  JsonToRecord(object, *target.entry, record.Get());
  BinaryWriter writer;
  target.entry->encode(writer, record.Get());
  // Checked before printing, so an encoding that failed never leaves partial hex on `out`.
  if (writer.Failed()) throw BadInput("a text or list is longer than 65535 and cannot be written");
  out << ToHex(writer.Bytes()) << '\n';
  return 0;
}

// Checks the number of operands for each command and runs it, returning the exit status. Help that
// was asked for goes to `out` with status 0, unlike the usage text after an error.
int Dispatch(std::span<const std::string_view> args, std::istream& in, std::ostream& out,
             std::ostream& err) {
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
  if (command == "fields") {
    if (operands != 1) throw UsageError{"fields takes an id or name"};
    return Fields(args[1], out);
  }
  // No count is checked here, since how many operands decode takes depends on its options.
  if (command == "decode") return Decode(ParseDecodeOptions(args.subspan(1)), in, out, err);
  if (command == "encode") {
    if (operands != 1 && operands != 2) {
      throw UsageError{"encode takes an id or name and, optionally, a JSON object"};
    }
    // Without JSON an empty object stands in, so the definition's defaults are encoded.
    return Encode(args[1], operands == 2 ? args[2] : std::string_view("{}"), out);
  }
  if (command == "schema") {
    if (operands != 0) throw UsageError{"schema takes no arguments"};
    out << SchemaJson().dump(2) << '\n';
    return 0;
  }
  if (command == "dissector") {
    if (operands > 1) throw UsageError{"dissector takes at most a FILE"};
    if (operands == 0) {
      WriteDissector(out);
    } else {
      WriteDissectorFile(std::string(args[1]));
    }
    return 0;
  }
  throw UsageError{"unknown command '" + std::string(command) + "'"};
}

}  // namespace

// The one place where the two error types become output and an exit status; exceptions of other
// types pass through to the caller.
int RunMsgTool(std::span<const std::string_view> args, std::istream& in, std::ostream& out,
               std::ostream& err) {
  try {
    return Dispatch(args, in, out, err);
  } catch (const UsageError& e) {
    err << "orbit-msg: " << e.message << "\n" << kUsage;
    return 2;
  } catch (const BadInput& e) {
    // One line of bounded length, whatever the input held.
    std::string_view what = e.what();
    // Cuts between characters so the line stays valid UTF-8: if a three-byte character covers
    // bytes 299 to 301, the cut falls at 299. The dots below come on top of the limit.
    std::string line(what.substr(0, Utf8Boundary(what, kMaxErrorLine)));
    if (line.size() < what.size()) line += "...";
    // Swaps one character for another, so the length settled above does not change.
    std::replace(line.begin(), line.end(), '\n', ' ');
    err << "orbit-msg: " << line << '\n';
    return 1;
  }
}

// Hands over an empty stream, so a command given "-" reads no bytes instead of waiting for input.
int RunMsgTool(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
  std::istringstream nothing;
  return RunMsgTool(args, nothing, out, err);
}

}  // namespace orbit::msg
