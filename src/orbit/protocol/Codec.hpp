#pragma once

// The codec machinery: one field list per definition drives its reader, writer, equality and
// its JSON form. A definition is a plain aggregate; after it, ORBIT_FIELDS names its members
// in wire order:
//
//   struct stItemInfo { uint32_t m_uiItemId = 0; ... };
//   ORBIT_FIELDS(stItemInfo, m_uiItemId, m_uiCount, m_nGrid, m_uiLevel)
//
// Wire types come from the member types: uint8_t u8, int16_t s16, uint16_t u16, int32_t s32,
// uint32_t u32, uint64_t u64, float f32, std::string text, another definition a nested record,
// std::vector<T> an array of T.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "orbit/protocol/ForEach.hpp"
#include "orbit/util/BinaryReader.hpp"
#include "orbit/util/BinaryWriter.hpp"
#include "orbit/util/TextFormat.hpp"

namespace orbit {

template <class C, class M>
struct Field {
  using Owner = C;
  using Type = M;
  std::string_view name;
  M C::*member;
};

// Specialised for every definition by ORBIT_FIELDS.
template <class T>
struct FieldList;

template <class T>
concept Record = requires {
  FieldList<T>::kName;
};

template <class T>
struct IsVector : std::false_type {};
template <class E>
struct IsVector<std::vector<E>> : std::true_type {};

template <class T>
concept WireScalar = std::is_same_v<T, uint8_t> || std::is_same_v<T, int16_t> ||
    std::is_same_v<T, uint16_t> || std::is_same_v<T, int32_t> || std::is_same_v<T, uint32_t> ||
    std::is_same_v<T, uint64_t> || std::is_same_v<T, float>;

namespace codec {

template <class T, class F>
constexpr void ForEachField(F&& f) {
  std::apply([&](const auto&... field) { (f(field), ...); }, FieldList<T>::kFields);
}

// The fewest bytes a value of this type takes on the wire: lets an array count be checked
// against the bytes left before anything is allocated.
template <class T>
constexpr size_t MinWireSize() {
  if constexpr (WireScalar<T>) {
    return sizeof(T);
  } else if constexpr (std::is_same_v<T, std::string> || IsVector<T>::value) {
    return 2;
  } else {
    size_t total = 0;
    ForEachField<T>([&](const auto& field) {
      total += MinWireSize<typename std::remove_cvref_t<decltype(field)>::Type>();
    });
    return total;
  }
}

// The bytes every value of this type takes, or kVariableSize when texts or arrays make it
// vary. A record of fixed size is bounds-checked once, and so is an array of them (by its
// count check).
inline constexpr size_t kVariableSize = static_cast<size_t>(-1);

template <class T>
constexpr size_t FixedWireSize() {
  if constexpr (WireScalar<T>) {
    return sizeof(T);
  } else if constexpr (std::is_same_v<T, std::string> || IsVector<T>::value) {
    return kVariableSize;
  } else {
    size_t total = 0;
    ForEachField<T>([&](const auto& field) {
      size_t n = FixedWireSize<typename std::remove_cvref_t<decltype(field)>::Type>();
      total = (total == kVariableSize || n == kVariableSize) ? kVariableSize : total + n;
    });
    return total;
  }
}

template <class T>
inline constexpr bool kFixedSize = FixedWireSize<T>() != kVariableSize;

template <class T>
using FieldsOf = std::remove_cvref_t<decltype(FieldList<T>::kFields)>;

template <class T, size_t I>
using FieldTypeAt = typename std::tuple_element_t<I, FieldsOf<T>>::Type;

// The fewest bytes fields I to the last of T take.
template <class T, size_t I>
constexpr size_t MinWireSizeFrom() {
  if constexpr (I == std::tuple_size_v<FieldsOf<T>>) {
    return 0;
  } else {
    return MinWireSize<FieldTypeAt<T, I>>() + MinWireSizeFrom<T, I + 1>();
  }
}

// Encoding: the size first, room for it once, then plain stores through a local cursor.

// The bytes a value takes beyond the fewest its type can take (MinWireSize): its texts'
// lengths and its arrays' elements. Summing only these keeps the sizing loop over an array of
// records to a load and an add per element.
template <class T>
inline size_t WireSizeBeyondMin(const T& v) {
  if constexpr (kFixedSize<T>) {
    return 0;
  } else if constexpr (std::is_same_v<T, std::string>) {
    return v.size();
  } else if constexpr (IsVector<T>::value) {
    using E = typename T::value_type;
    size_t total = v.size() * MinWireSize<E>();
    if constexpr (!kFixedSize<E>) {
      for (const auto& e : v) total += WireSizeBeyondMin(e);
    }
    return total;
  } else {
    static_assert(Record<T>, "not a wire type: give the definition an ORBIT_FIELDS list");
    return std::apply(
        [&](const auto&... f) { return (WireSizeBeyondMin(v.*(f.member)) + ... + size_t{0}); },
        FieldList<T>::kFields);
  }
}

// The bytes a value takes on the wire; an upper bound when a text or array is too long to be
// written (the writer then fails and leaves it out).
template <class T>
inline size_t WireSize(const T& v) {
  return MinWireSize<T>() + WireSizeBeyondMin(v);
}

// The cursor travels by value and comes back as the result, so it stays in registers even
// where the compiler does not inline a nested record's writer or reader.
template <class T>
inline WriteCursor WriteValue(WriteCursor c, const T& v) {
  if constexpr (WireScalar<T>) {
    c.Put(v);
  } else if constexpr (std::is_same_v<T, std::string>) {
    c.PutText(v);
  } else if constexpr (IsVector<T>::value) {
    if (!c.PutCount(v.size())) return c;
    for (const auto& e : v) c = WriteValue(c, e);
  } else {
    std::apply([&](const auto&... f) { ((c = WriteValue(c, v.*(f.member))), ...); },
               FieldList<T>::kFields);
  }
  return c;
}

template <class T>
inline void Write(BinaryWriter& w, const T& v) {
  w.Finish(WriteValue(WriteCursor{w.Extend(WireSize(v))}, v));
}

// Decoding: each reader takes the cursor by value and gives back the position after what it
// read, or nullptr when the body is too short.

template <class T>
inline void ReadFixed(ReadCursor& c, T& v) {
  if constexpr (WireScalar<T>) {
    c.GetUnchecked(v);
  } else {
    std::apply([&](const auto&... f) { (ReadFixed(c, v.*(f.member)), ...); },
               FieldList<T>::kFields);
  }
}

template <class T>
inline const uint8_t* ReadValue(ReadCursor c, T& v);

// Reads field I of a record when at least the fewest bytes of fields I.. remain (checked once
// on entering the record): fixed-size fields and length prefixes need no check of their own; a
// text checks its bytes together with the fewest bytes of the fields after it, and after an
// array or nested record that check is made again.
template <class T, size_t I>
inline const uint8_t* ReadFieldAt(ReadCursor c, T& v) {
  using M = FieldTypeAt<T, I>;
  constexpr size_t kAfter = MinWireSizeFrom<T, I + 1>();
  auto& member = v.*(std::get<I>(FieldList<T>::kFields).member);
  if constexpr (kFixedSize<M>) {
    ReadFixed(c, member);
    return c.pos;
  } else if constexpr (std::is_same_v<M, std::string>) {
    uint16_t n;
    c.GetUnchecked(n);
    if (c.Remaining() < n + kAfter) return nullptr;
    c.TakeText(member, n);
    return c.pos;
  } else {
    const uint8_t* after = ReadValue(c, member);
    if constexpr (kAfter != 0) {
      if (after == nullptr || static_cast<size_t>(c.end - after) < kAfter) return nullptr;
    }
    return after;
  }
}

template <class T, size_t... I>
inline const uint8_t* ReadFields(ReadCursor c, T& v, std::index_sequence<I...>) {
  bool ok = (((c.pos = ReadFieldAt<T, I>(c, v)) != nullptr) && ...);
  return ok ? c.pos : nullptr;
}

template <class T>
inline const uint8_t* ReadValue(ReadCursor c, T& v) {
  if constexpr (WireScalar<T>) {
    return c.Get(v) ? c.pos : nullptr;
  } else if constexpr (std::is_same_v<T, std::string>) {
    return c.GetText(v) ? c.pos : nullptr;
  } else if constexpr (IsVector<T>::value) {
    using E = typename T::value_type;
    uint16_t n;
    if (!c.Get(n)) return nullptr;
    if (static_cast<size_t>(n) * MinWireSize<E>() > c.Remaining()) return nullptr;
    v.resize(n);
    if constexpr (kFixedSize<E>) {
      for (auto& e : v) ReadFixed(c, e);  // the count check covered every element
    } else {
      for (auto& e : v) {
        c.pos = ReadValue(c, e);
        if (c.pos == nullptr) return nullptr;
      }
    }
    return c.pos;
  } else if constexpr (kFixedSize<T>) {
    if (c.Remaining() < FixedWireSize<T>()) return nullptr;
    ReadFixed(c, v);
    return c.pos;
  } else {
    static_assert(Record<T>, "not a wire type: give the definition an ORBIT_FIELDS list");
    if (c.Remaining() < MinWireSize<T>()) return nullptr;
    return ReadFields(c, v, std::make_index_sequence<std::tuple_size_v<FieldsOf<T>>>{});
  }
}

// Reads a whole value; on success the cursor moves past it.
template <class T>
inline bool Read(ReadCursor& cursor, T& v) {
  // The readers signal failure with a null position, so an empty body must not start at null.
  static constexpr uint8_t kNoBytes = 0;
  if (cursor.pos == nullptr) cursor = ReadCursor{&kNoBytes, &kNoBytes};
  const uint8_t* after = ReadValue(cursor, v);
  if (after == nullptr) return false;
  cursor.pos = after;
  return true;
}

template <class T>
inline bool Equal(const T& a, const T& b) {
  if constexpr (Record<T>) {
    return std::apply(
        [&](const auto&... f) { return ((Equal(a.*(f.member), b.*(f.member))) && ...); },
        FieldList<T>::kFields);
  } else if constexpr (IsVector<T>::value) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      if (!Equal(a[i], b[i])) return false;
    }
    return true;
  } else {
    return a == b;
  }
}

void AppendJsonString(std::string& out, std::string_view text);

// JSON with field names in wire order; u64 values as decimal strings so no reader loses digits.
template <class T>
void AppendJson(std::string& out, const T& v) {
  if constexpr (std::is_same_v<T, uint64_t>) {
    out.push_back('"');
    AppendUnsigned(out, v);
    out.push_back('"');
  } else if constexpr (std::is_same_v<T, float>) {
    // JSON has no literal for these; orbit-msg reads the same strings back.
    if (std::isnan(v)) {
      AppendJsonString(out, "nan");
    } else if (std::isinf(v)) {
      AppendJsonString(out, v > 0 ? "inf" : "-inf");
    } else {
      AppendNumber(out, static_cast<double>(v));
    }
  } else if constexpr (std::is_unsigned_v<T>) {
    AppendUnsigned(out, v);
  } else if constexpr (std::is_integral_v<T>) {
    AppendInteger(out, v);
  } else if constexpr (std::is_same_v<T, std::string>) {
    AppendJsonString(out, v);
  } else if constexpr (IsVector<T>::value) {
    out.push_back('[');
    for (size_t i = 0; i < v.size(); ++i) {
      if (i != 0) out.push_back(',');
      AppendJson(out, v[i]);
    }
    out.push_back(']');
  } else {
    out.push_back('{');
    bool first = true;
    ForEachField<T>([&](const auto& field) {
      if (!first) out.push_back(',');
      first = false;
      AppendJsonString(out, field.name);
      out.push_back(':');
      AppendJson(out, v.*(field.member));
    });
    out.push_back('}');
  }
}

}  // namespace codec

// Whole-body helpers: encode into a (reused) writer, decode a complete body.
template <Record T>
void Encode(BinaryWriter& w, const T& record) {
  codec::Write(w, record);
}

template <Record T>
bool Decode(BinaryReader& r, T& record) {
  ReadCursor c = r.Cursor();
  bool ok = codec::Read(c, record);
  r.Commit(c, ok);
  return ok;
}

template <Record T>
bool Decode(std::span<const uint8_t> body, T& record) {
  ReadCursor c{body.data(), body.data() + body.size()};
  return codec::Read(c, record);
}

template <Record T>
std::string ToJson(const T& record) {
  std::string out;
  codec::AppendJson(out, record);
  return out;
}

}  // namespace orbit

// Declares the field list of definition T (members in wire order) and its equality.
#define ORBIT_FIELDS(T, ...)                                                 \
  template <>                                                                \
  struct FieldList<T> {                                                      \
    static constexpr std::string_view kName = #T;                            \
    static constexpr auto kFields =                                          \
        std::tuple_cat(std::tuple<> {} ORBIT_FIELD_TUPLES_(T, __VA_ARGS__)); \
  };                                                                         \
  inline bool operator==(const T& a, const T& b) {                           \
    return ::orbit::codec::Equal(a, b);                                      \
  }

// A field whose wire name is not its member's name (a name C++ reserves, say):
// ORBIT_FIELDS(T, a, ORBIT_WIRE_NAME(b, "__b"), c).
#define ORBIT_WIRE_NAME(m, name) (m, name)

#define ORBIT_FIELD_TUPLE_(T, m) ORBIT_PP_CAT(ORBIT_FIELD_TUPLE_, ORBIT_PP_IS_PAREN_(m))(T, m)
#define ORBIT_FIELD_TUPLE_0(T, m) ORBIT_FIELD_NAMED_(T, m, #m)
#define ORBIT_FIELD_TUPLE_1(T, p) ORBIT_FIELD_NAMED_I_(T, ORBIT_PP_UNPAREN_ p)
#define ORBIT_FIELD_NAMED_I_(...) ORBIT_FIELD_NAMED_(__VA_ARGS__)
#define ORBIT_FIELD_NAMED_(T, m, name)  \
  , std::tuple {                        \
    ::orbit::Field<T, decltype(T::m)> { \
      name, &T::m                       \
    }                                   \
  }
#define ORBIT_PP_UNPAREN_(...) __VA_ARGS__
// 1 when the argument is parenthesised, else 0.
#define ORBIT_PP_IS_PAREN_(x) ORBIT_PP_IS_PAREN_CHECK_(ORBIT_PP_IS_PAREN_PROBE_ x)
#define ORBIT_PP_IS_PAREN_PROBE_(...) ~, 1,
#define ORBIT_PP_IS_PAREN_CHECK_(...) ORBIT_PP_IS_PAREN_SECOND_(__VA_ARGS__, 0, )
#define ORBIT_PP_IS_PAREN_SECOND_(x, n, ...) n
#define ORBIT_FIELD_TUPLES_(T, ...) ORBIT_FOR_EACH(ORBIT_FIELD_TUPLE_, T, __VA_ARGS__)

// A definition with an empty body.
#define ORBIT_FIELDS_EMPTY(T)                       \
  template <>                                       \
  struct FieldList<T> {                             \
    static constexpr std::string_view kName = #T;   \
    static constexpr auto kFields = std::tuple<>{}; \
  };                                                \
  inline bool operator==(const T&, const T&) {      \
    return true;                                    \
  }
