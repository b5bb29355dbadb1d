/*
 * Prints a record as JSON by letting its codec entry walk the fields and call a JsonPrinter once
 * for each. Key writes the comma and the field name, then the visitor method appends the value to
 * the same string. A nested record or array gets a printer of its own, with a fresh count and a
 * longer path, while the output string and the list of notes are shared by the whole tree.
 */
#include "orbit/protocol/RecordJson.hpp"

#include <bit>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "orbit/protocol/FieldVisitor.hpp"
#include "orbit/text/NumberText.hpp"
#include "orbit/util/Utf8.hpp"

namespace orbit {

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

void AppendString(std::string& out, std::string_view text) {
  out.push_back('"');
  for (char ch : text) {
    // Where char is signed, bytes from 0x80 up would be negative: they would pass the control
    // character test below and index kHexDigits out of range.
    auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          out += "\\u00";
          out.push_back(kHexDigits[c >> 4]);
          out.push_back(kHexDigits[c & 0xF]);
        } else {
          out.push_back(ch);
        }
    }
  }
  out.push_back('"');
}

// JSON has no number for NaN or infinity, so these are caught here and quoted before AppendNumber
// could write them bare.
void AppendFloat(std::string& out, float value) {
  if (std::isnan(value)) {
    auto bits = std::bit_cast<uint32_t>(value);
    if (bits == kDefaultNanBits) return AppendString(out, "nan");
    out += "\"nan:0x";
    // Takes four bits at a time from the top, eight digits with leading zeros kept: bits
    // 0xffc00000 give "nan:0xffc00000".
    for (int shift = 28; shift >= 0; shift -= 4) out.push_back(kHexDigits[(bits >> shift) & 0xF]);
    out.push_back('"');
    return;
  }
  if (std::isinf(value)) return AppendString(out, value > 0 ? "inf" : "-inf");
  AppendNumber(out, value);  // the shortest text that reads back to this float
}

// Writes the fields of one record (an object) or the elements of one array.
class JsonPrinter final : public FieldVisitor {
 public:
  JsonPrinter(std::string& out, std::string path, bool array, std::vector<std::string>* notes)
      : out_(out), path_(std::move(path)), array_(array), notes_(notes) {}

  void U8(std::string_view n, uint8_t& v) override { AppendNumber(Key(n), v); }
  void S16(std::string_view n, int16_t& v) override { AppendNumber(Key(n), v); }
  void U16(std::string_view n, uint16_t& v) override { AppendNumber(Key(n), v); }
  void S32(std::string_view n, int32_t& v) override { AppendNumber(Key(n), v); }
  void U32(std::string_view n, uint32_t& v) override { AppendNumber(Key(n), v); }
  // Readers that hold numbers as doubles are exact only up to 2^53; 9007199254740993 would come
  // back as 9007199254740992 without the quotes.
  void U64(std::string_view n, uint64_t& v) override {
    Key(n).push_back('"');
    AppendNumber(out_, v);
    out_.push_back('"');
  }
  void F32(std::string_view n, float& v) override { AppendFloat(Key(n), v); }
  void Text(std::string_view n, std::string& v) override {
    if (IsUtf8(v)) return AppendString(Key(n), v);
    // JSON strings hold Unicode text only: other bytes go as hex, which orbit-msg reads back.
    if (notes_ != nullptr) {
      notes_->push_back("field " + PathOf(n) + " is not valid UTF-8: written as {\"hex\": ...}");
    }
    // The bytes c3 28 become {"hex":"c328"}. The note above is made before this call because Key
    // advances the count that PathOf uses.
    Key(n) += "{\"hex\":\"";
    for (char ch : v) {
      auto c = static_cast<unsigned char>(ch);
      out_.push_back(kHexDigits[c >> 4]);
      out_.push_back(kHexDigits[c & 0xF]);
    }
    out_ += "\"}";
  }
  void Record(std::string_view n, RecordRef r) override {
    // The path must be taken before Key runs: Key raises count_, and element 1 of an array would
    // then be reported as [2].
    std::string path = PathOf(n);
    Key(n).push_back('{');
    JsonPrinter inner(out_, std::move(path), false, notes_);
    r.Visit(inner);
    out_.push_back('}');
  }
  void Array(std::string_view n, ArrayRef a) override {
    std::string path = PathOf(n);
    Key(n).push_back('[');
    JsonPrinter inner(out_, std::move(path), true, notes_);
    for (size_t i = 0; i < a.Size(); ++i) a.VisitElement(i, inner);
    out_.push_back(']');
  }

 private:
  // Separates this value from the one before and names it (in an object); gives the text to
  // append the value to.
  std::string& Key(std::string_view name) {
    // Every value passes through here once, so count_ is both the test for a leading comma and, in
    // an array, the index of the next element. Array elements ignore the name they are given.
    if (count_++ != 0) out_.push_back(',');
    if (!array_) {
      AppendString(out_, name);
      out_.push_back(':');
    }
    return out_;
  }

  // Paths grow level by level: the array gives "rankList", its second record "rankList[1]", and a
  // field in that "rankList[1].name". The empty root path keeps a leading dot off top-level names.
  std::string PathOf(std::string_view name) const {
    if (array_) return path_ + "[" + std::to_string(count_) + "]";
    return path_.empty() ? std::string(name) : path_ + "." + std::string(name);
  }

  std::string& out_;
  std::string path_;
  bool array_;
  std::vector<std::string>* notes_;
  size_t count_ = 0;
};

}  // namespace

void AppendRecordJson(std::string& out, const CodecEntry& entry, const void* record,
                      std::vector<std::string>* notes) {
  out.push_back('{');
  JsonPrinter printer(out, "", false, notes);
  // The printer only reads: the walk hands out mutable references for the tools that fill.
  entry.visit(const_cast<void*>(record), printer);
  out.push_back('}');
}

std::string RecordJson(const CodecEntry& entry, const void* record,
                       std::vector<std::string>* notes) {
  std::string out;
  AppendRecordJson(out, entry, record, notes);
  return out;
}

}  // namespace orbit
