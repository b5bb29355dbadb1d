/*
 * Moves message records to and from JSON. Writing takes the text of the protocol's own printer and
 * parses it back. Reading runs the record's visit function with a JsonReader, which looks up each
 * field the record announces, checks its kind and range and assigns it, going through ReadObject
 * again for nested records. The path carried along names the failing field in errors. JSON given
 * as text goes through ParseJsonText first, so duplicate keys are refused before a reader sees the
 * values.
 */
#include "JsonRecord.hpp"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "BadInput.hpp"
#include "Hex.hpp"
#include "orbit/protocol/FieldVisitor.hpp"
#include "orbit/protocol/RecordJson.hpp"
#include "orbit/util/TextFormat.hpp"
#include "orbit/util/Utf8.hpp"

namespace orbit::msg {

namespace {

constexpr size_t kMaxWireCount = 0xFFFF;  // texts in bytes, arrays in elements

// The offending value as an error line shows it: at most kMaxEcho bytes of its JSON.
constexpr size_t kMaxEcho = 80;

// The replace handler substitutes invalid UTF-8, so that dump does not throw an exception of its
// own while an error message is being built. The size shown is that of the whole JSON text, not of
// the part kept.
std::string Quoted(const Json& value) {
  std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
  if (text.size() <= kMaxEcho) return text;
  size_t total = text.size();
  text.resize(Utf8Boundary(text, kMaxEcho));
  return text + "... (" + std::to_string(total) + " bytes)";
}

[[noreturn]] void OutOfRange(const std::string& path, const Json& value, std::string_view label,
                             std::string_view range) {
  throw BadInput("field " + path + ": " + Quoted(value) + " is out of range for " +
                 std::string(label) + " (" + std::string(range) + ")");
}

[[noreturn]] void WrongKind(const std::string& path, const Json& value, std::string_view wanted) {
  throw BadInput("field " + path + ": expected " + std::string(wanted) + ", got " +
                 std::string(value.type_name()) + " " + Quoted(value));
}

// std::to_string promotes the narrow types to int, so for uint8_t this reads "0 to 255" and not
// two characters.
template <class T>
std::string RangeText() {
  return std::to_string(std::numeric_limits<T>::min()) + " to " +
         std::to_string(std::numeric_limits<T>::max());
}

// Takes the three forms in which the JSON library keeps numbers. For a u8, 255 passes, 256 and -1
// are out of range, 3.0 is accepted as 3, and 3.5 is the wrong kind.
template <class T>
T IntegerFromJson(const Json& value, const std::string& path, std::string_view label) {
  using Limits = std::numeric_limits<T>;
  // Asked first because is_number_integer is also true for unsigned values, and reading those
  // above 2^63 - 1 as int64_t would make them negative.
  if (value.is_number_unsigned()) {
    uint64_t u = value.get<uint64_t>();
    if (u > static_cast<uint64_t>(Limits::max())) OutOfRange(path, value, label, RangeText<T>());
    return static_cast<T>(u);
  }
  if (value.is_number_integer()) {
    int64_t s = value.get<int64_t>();
    // The upper bound is compared as unsigned, since the maximum of uint64_t does not fit int64_t.
    // The s > 0 test keeps negatives out of that cast, where -1 would become 2^64 - 1 and be
    // refused even for signed types.
    if (s < static_cast<int64_t>(Limits::min()) ||
        (s > 0 && static_cast<uint64_t>(s) > static_cast<uint64_t>(Limits::max()))) {
      OutOfRange(path, value, label, RangeText<T>());
    }
    return static_cast<T>(s);
  }
  if (value.is_number_float()) {
    // A whole number too large for JSON integers arrives as a float: still a range error.
    double d = value.get<double>();
    if (!std::isfinite(d) || std::floor(d) != d) WrongKind(path, value, "a whole number");
    // 2^64 and 2^63 are exact doubles; max() of narrower types converts exactly.
    double upper = sizeof(T) == 8 ? std::ldexp(1.0, Limits::is_signed ? 63 : 64)
                                  : static_cast<double>(Limits::max()) + 1;
    // The upper bound is exclusive: as a double, the maximum of uint64_t rounds up to 2^64, so a
    // test against max() would let 2^64 reach the cast below, which is undefined for it.
    if (d < static_cast<double>(Limits::min()) || d >= upper) {
      OutOfRange(path, value, label, RangeText<T>());
    }
    return static_cast<T>(d);
  }
  WrongKind(path, value, "a number");
}

uint64_t U64FromJson(const Json& value, const std::string& path) {
  if (!value.is_string()) return IntegerFromJson<uint64_t>(value, path, "u64");
  const std::string& text = value.get_ref<const std::string&>();
  uint64_t out = 0;
  if (ParseU64(text, out)) return out;
  // A refused text made of digits alone is reported as out of range; others, such as "" or "12x",
  // are the wrong kind.
  bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
  if (digits) OutOfRange(path, value, "u64", RangeText<uint64_t>());
  WrongKind(path, value, "a number or a string of decimal digits");
}

float FloatFromJson(const Json& value, const std::string& path) {
  if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    if (text == "nan") return std::bit_cast<float>(kDefaultNanBits);
    // 14 is the 6 characters of the prefix plus 8 digits. The bits must really form a NaN:
    // "nan:0x3f800000" would be 1.0, so it falls through to the wrong-kind error.
    if (text.starts_with("nan:0x") && text.size() == 14) {
      uint32_t bits = 0;
      auto [end, ec] = std::from_chars(text.data() + 6, text.data() + text.size(), bits, 16);
      float nan = std::bit_cast<float>(bits);
      if (ec == std::errc{} && end == text.data() + text.size() && std::isnan(nan)) return nan;
    }
    if (text == "inf") return std::numeric_limits<float>::infinity();
    if (text == "-inf") return -std::numeric_limits<float>::infinity();
  }
  if (!value.is_number()) {
    WrongKind(path, value, "a number (or \"nan\", \"nan:0x\" and 8 hex digits, \"inf\", \"-inf\")");
  }
  double d = value.get<double>();
  // Checked while still a double, because converting a value beyond float's range is undefined.
  // 1e39 is refused here, while 0.1 is just rounded.
  if (std::fabs(d) > std::numeric_limits<float>::max()) {
    OutOfRange(path, value, "float", "magnitude at most 3.4028235e38");
  }
  return static_cast<float>(d);
}

// Reads the fields of one record from a JSON object, or one array's elements from a JSON
// array (each visited with an empty name at index()).
class JsonReader final : public FieldVisitor {
 public:
  JsonReader(const Json& node, std::string path) : node_(node), path_(std::move(path)) {}

  void SetIndex(size_t index) { index_ = index; }

  void U8(std::string_view n, uint8_t& v) override { Integer(n, v, "u8"); }
  void S16(std::string_view n, int16_t& v) override { Integer(n, v, "s16"); }
  void U16(std::string_view n, uint16_t& v) override { Integer(n, v, "u16"); }
  void S32(std::string_view n, int32_t& v) override { Integer(n, v, "s32"); }
  void U32(std::string_view n, uint32_t& v) override { Integer(n, v, "u32"); }
  void U64(std::string_view n, uint64_t& v) override {
    if (const Json* j = Find(n)) v = U64FromJson(*j, PathOf(n));
  }
  void F32(std::string_view n, float& v) override {
    if (const Json* j = Find(n)) v = FloatFromJson(*j, PathOf(n));
  }
  void Text(std::string_view n, std::string& v) override {
    const Json* j = Find(n);
    if (j == nullptr) return;
    // An object stands for raw bytes only if "hex" is its single key and holds a string: {"hex":
    // "4142"} gives "AB". With a second key it is the wrong kind.
    if (j->is_object() && j->size() == 1 && j->contains("hex") && (*j)["hex"].is_string()) {
      std::vector<uint8_t> bytes = ParseHex((*j)["hex"].get_ref<const std::string&>());
      v.assign(bytes.begin(), bytes.end());
    } else if (j->is_string()) {
      v = j->get<std::string>();
    } else {
      WrongKind(PathOf(n), *j, "a string");
    }
    // Measured after hex is decoded, so the limit counts the text's bytes and not its characters
    // or hex digits.
    if (v.size() > kMaxWireCount) {
      throw BadInput("field " + PathOf(n) + ": a text of " + std::to_string(v.size()) +
                     " bytes is longer than the 65535 a text can hold");
    }
  }
  void Record(std::string_view n, RecordRef r) override {
    if (const Json* j = Find(n)) ReadObject(*j, PathOf(n), r.type, r.record, r.visit);
  }
  void Array(std::string_view n, ArrayRef a) override {
    const Json* j = Find(n);
    if (j == nullptr) return;
    std::string path = PathOf(n);
    if (!j->is_array()) WrongKind(path, *j, "an array");
    if (j->size() > kMaxWireCount) {
      throw BadInput("field " + path + ": " + std::to_string(j->size()) +
                     " elements are more than the 65535 an array can hold");
    }
    // Going through 0 drops the elements already there, so that each new one is merged over
    // defaults and not over an old value.
    a.Resize(0);
    a.Resize(j->size());
    // One reader serves the whole array: SetIndex has to come before VisitElement, because Find
    // answers with the element at index_ whatever name is asked for.
    JsonReader elements(*j, path);
    for (size_t i = 0; i < j->size(); ++i) {
      elements.SetIndex(i);
      a.VisitElement(i, elements);
    }
  }

  // Visits first and compares keys afterwards: the visit fills seen_ with the names the record
  // asks for, so the definition itself supplies the list of known fields. A leftover key is an
  // error, found after the known fields were assigned, so the record may already be changed when
  // BadInput is thrown.
  static void ReadObject(const Json& object, const std::string& path, std::string_view type,
                         void* record, void (*visit)(void*, FieldVisitor&)) {
    if (!object.is_object()) {
      WrongKind(path.empty() ? std::string(type) : path, object, "an object of field names");
    }
    JsonReader reader(object, path);
    visit(record, reader);
    for (const auto& [key, value] : object.items()) {
      if (reader.seen_.count(key) == 0) {
        std::string where =
            path.empty() ? std::string(type) : path + " (" + std::string(type) + ")";
        throw BadInput(where + " has no field \"" + key + "\"");
      }
    }
  }

 private:
  template <class T>
  void Integer(std::string_view n, T& v, std::string_view label) {
    if (const Json* j = Find(n)) v = IntegerFromJson<T>(*j, PathOf(n), label);
  }

  // Null means the object lacks the field, and callers then leave the member untouched. A name is
  // noted in seen_ even when absent, which does no harm, as ReadObject checks only keys the object
  // has.
  const Json* Find(std::string_view name) {
    if (node_.is_array()) return &node_[index_];
    std::string key(name);
    seen_.insert(key);
    auto it = node_.find(key);
    return it == node_.end() ? nullptr : &*it;
  }

  // Builds paths such as list[2].id: the array's reader adds the index, and the reader of the
  // nested record adds the dot and the name.
  std::string PathOf(std::string_view name) const {
    if (node_.is_array()) return path_ + "[" + std::to_string(index_) + "]";
    return path_.empty() ? std::string(name) : path_ + "." + std::string(name);
  }

  // Not owned: the JSON must outlive the reader, and the pointers Find returns lead into it.
  const Json& node_;
  std::string path_;
  size_t index_ = 0;
  std::set<std::string, std::less<>> seen_;
};

}  // namespace

Json RecordToJson(const CodecEntry& entry, const void* record, std::vector<std::string>* notes) {
  // The protocol's own printer, read back so that callers can indent it or embed it.
  return Json::parse(RecordJson(entry, record, notes));
}

// Steps back while the byte at the cut is a continuation byte (10xxxxxx). The bytes 61 C3 A9 with
// limit 2 would be cut before A9, so the result is 1. The first test also keeps text[limit] in
// range.
size_t Utf8Boundary(std::string_view text, size_t limit) {
  if (limit >= text.size()) return text.size();
  while (limit > 0 && (static_cast<unsigned char>(text[limit]) & 0xC0) == 0x80) --limit;
  return limit;
}

Json ParseJsonText(std::string_view text) {
  // Objects and arrays open on a stack of their keys (null for an array): bounded in depth,
  // so a deeply nested value cannot exhaust the stack of what walks it later, and a key
  // given twice is refused instead of one of its values silently winning.
  std::vector<std::optional<std::set<std::string, std::less<>>>> open;
  // The parser calls this for each event, and returning true keeps the value. A BadInput thrown
  // here passes the catch below, which takes only the library's exceptions.
  auto check = [&](int, Json::parse_event_t event, Json& parsed) {
    switch (event) {
      case Json::parse_event_t::object_start:
      case Json::parse_event_t::array_start:
        // Compared before the new level is pushed: 64 open levels are accepted and the 65th is
        // refused.
        if (open.size() >= kMaxJsonDepth) {
          throw BadInput("bad JSON: nested deeper than " + std::to_string(kMaxJsonDepth) +
                         " levels");
        }
        open.emplace_back();
        if (event == Json::parse_event_t::object_start) open.back().emplace();
        break;
      case Json::parse_event_t::object_end:
      case Json::parse_event_t::array_end:
        if (!open.empty()) open.pop_back();
        break;
      case Json::parse_event_t::key:
        if (!open.empty() && open.back()) {
          const std::string& key = parsed.get_ref<const std::string&>();
          if (!open.back()->insert(key).second) {
            throw BadInput("bad JSON: key " + Quoted(parsed) + " appears twice in one object");
          }
        }
        break;
      case Json::parse_event_t::value:
        break;
    }
    return true;
  };
  try {
    return Json::parse(text, check);
  } catch (const Json::exception& e) {
    // A syntax error, or a number too large for a double (out_of_range.406).
    std::string what = e.what();
    size_t cut = what.find("] ");  // drop the "[json.exception.parse_error.101] " prefix
    throw BadInput("bad JSON: " + (cut == std::string::npos ? what : what.substr(cut + 2)));
  }
}

void JsonToRecord(const Json& object, const CodecEntry& entry, void* record) {
  // The empty path marks the root, where errors about the object itself name the definition
  // instead of a field.
  JsonReader::ReadObject(object, "", entry.name, record, entry.visit);
}

}  // namespace orbit::msg
