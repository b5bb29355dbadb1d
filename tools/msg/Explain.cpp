/*
 * Prints an already decoded record beside its encoded bytes, one line per value with offset, wire
 * type, raw bytes and value. ExplainRecord has the codec entry visit the record with an Explainer,
 * which does not parse the bytes but steps a cursor over them by each value's wire size. The bytes
 * must therefore be the encoding of that same record. Nested records and arrays get an inner
 * Explainer that starts at the cursor and hands its end position back.
 */
#include "Explain.hpp"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "Hex.hpp"
#include "JsonRecord.hpp"
#include "orbit/protocol/FieldVisitor.hpp"
#include "orbit/protocol/RecordJson.hpp"
#include "orbit/util/Utf8.hpp"

namespace orbit::msg {

namespace {

// The raw bytes column shows at most this many bytes, then how many there are.
constexpr size_t kShownBytes = 8;

std::string RawColumn(std::span<const uint8_t> raw) {
  std::string text;
  // Eight bytes still show in full; from nine on, the last place goes to the count, so 10 bytes
  // give seven pairs and ".. (10)".
  size_t shown = raw.size() <= kShownBytes ? raw.size() : kShownBytes - 1;
  for (size_t i = 0; i < shown; ++i) {
    char pair[4];
    std::snprintf(pair, sizeof pair, "%02x ", raw[i]);
    text += pair;
  }
  if (shown < raw.size()) text += ".. (" + std::to_string(raw.size()) + ")";
  if (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string FloatText(float value) {
  if (std::isnan(value)) {
    auto bits = std::bit_cast<uint32_t>(value);
    // Only the default NaN prints bare; another keeps its bits in the text, so different NaNs stay
    // distinguishable.
    if (bits == kDefaultNanBits) return "nan";
    char text[20];
    std::snprintf(text, sizeof text, "nan:0x%08x", bits);
    return text;
  }
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  char text[32];
  auto end = std::to_chars(text, text + sizeof text, value).ptr;  // the shortest that reads back
  return std::string(text, end);
}

std::string TextValue(const std::string& value) {
  if (!IsUtf8(value)) {
    return "hex " + ToHex(std::span(reinterpret_cast<const uint8_t*>(value.data()), value.size())) +
           " (not valid UTF-8)";
  }
  // JSON quoting escapes line breaks, which keeps the value on its one line.
  return Json(value).dump();
}

class Explainer final : public FieldVisitor {
 public:
  Explainer(std::ostream& out, std::span<const uint8_t> bytes, size_t base, size_t at, int depth)
      : out_(out), bytes_(bytes), base_(base), at_(at), depth_(depth) {}

  void U8(std::string_view n, uint8_t& v) override { Scalar(n, "u8", 1, std::to_string(v)); }
  void S16(std::string_view n, int16_t& v) override { Scalar(n, "s16", 2, std::to_string(v)); }
  void U16(std::string_view n, uint16_t& v) override { Scalar(n, "u16", 2, std::to_string(v)); }
  void S32(std::string_view n, int32_t& v) override { Scalar(n, "s32", 4, std::to_string(v)); }
  void U32(std::string_view n, uint32_t& v) override { Scalar(n, "u32", 4, std::to_string(v)); }
  void U64(std::string_view n, uint64_t& v) override { Scalar(n, "u64", 8, std::to_string(v)); }
  void F32(std::string_view n, float& v) override { Scalar(n, "float", 4, FloatText(v)); }
  void Text(std::string_view n, std::string& v) override {
    // A two-byte length precedes the characters: "abc" takes 5 bytes.
    Scalar(n, "text", 2 + v.size(), TextValue(v));
  }
  void Record(std::string_view n, RecordRef r) override {
    Line("record", {}, Path(n) + " (" + std::string(r.type) + ")");
    // The inner visitor has no arrayPath_, so fields of a record inside an array show their bare
    // names, one level deeper.
    Explainer inner(out_, bytes_, base_, at_, depth_ + 1);
    r.Visit(inner);
    // Without this the next field would be shown with the record's first bytes again.
    at_ = inner.at_;
    ++index_;
  }
  void Array(std::string_view n, ArrayRef a) override {
    std::string path = Path(n);
    size_t count = a.Size();
    // The count comes from the decoded array; Take(2) only steps over its two bytes on the wire.
    Line("array", Take(2),
         path + ": " + std::to_string(count) + " × " + std::string(a.ElementType()));
    Explainer inner(out_, bytes_, base_, at_, depth_ + 1);
    inner.arrayPath_ = path;
    for (size_t i = 0; i < count; ++i) a.VisitElement(i, inner);
    at_ = inner.at_;
    ++index_;
  }

  size_t At() const { return at_; }

 private:
  // An array's elements come with an empty name: they are called by their index.
  std::string Path(std::string_view name) const {
    // With arrayPath_ "items", the second element is "items[1]"; if that is itself an array, its
    // first element is "items[1][0]".
    if (!name.empty() || arrayPath_.empty()) return std::string(name);
    return arrayPath_ + "[" + std::to_string(index_) + "]";
  }
  std::span<const uint8_t> Take(size_t n) {
    // At least n bytes must remain after at_, as subspan does not check.
    std::span<const uint8_t> raw = bytes_.subspan(at_, n);
    at_ += n;
    return raw;
  }
  void Scalar(std::string_view n, std::string_view wire, size_t size, const std::string& value) {
    size_t offset = at_;
    std::span<const uint8_t> raw = Take(size);
    LineAt(offset, wire, raw, Path(n) + " = " + value);
    ++index_;
  }
  void Line(std::string_view wire, std::span<const uint8_t> raw, const std::string& text) {
    // The cursor is already past raw, so its size is taken off again; a record's line has no bytes
    // and shows the cursor itself.
    LineAt(at_ - raw.size(), wire, raw, text);
  }
  void LineAt(size_t offset, std::string_view wire, std::span<const uint8_t> raw,
              const std::string& text) {
    ExplainLine(out_, base_ + offset, wire, raw, std::string(2 * depth_, ' ') + text);
  }

  std::ostream& out_;
  std::span<const uint8_t> bytes_;
  size_t base_;
  size_t at_;
  int depth_;
  std::string arrayPath_;  // set while visiting an array's elements
  size_t index_ = 0;
};

}  // namespace

void ExplainHeading(std::ostream& out) {
  ExplainLine(out, SIZE_MAX, "wire", {}, "field");
}

void ExplainLine(std::ostream& out, size_t offset, std::string_view wire,
                 std::span<const uint8_t> raw, std::string_view text) {
  char head[64];
  // SIZE_MAX marks the heading, which uses the same column widths as the value lines.
  if (offset == SIZE_MAX) {
    std::snprintf(head, sizeof head, "%6s  %-6.*s  %-25s ", "offset", static_cast<int>(wire.size()),
                  wire.data(), "bytes");
  } else {
    std::snprintf(head, sizeof head, "%6zu  %-6.*s  %-25s ", offset, static_cast<int>(wire.size()),
                  wire.data(), RawColumn(raw).c_str());
  }
  out << head << text << '\n';
}

size_t ExplainRecord(std::ostream& out, const CodecEntry& entry, void* record,
                     std::span<const uint8_t> bytes, size_t base) {
  // The cursor counts from 0 within bytes; base is added only to printed offsets, not to the
  // returned size.
  Explainer explainer(out, bytes, base, 0, 0);
  entry.visit(record, explainer);
  return explainer.At();
}

}  // namespace orbit::msg
