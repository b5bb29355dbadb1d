#pragma once

// The codec machinery: one field list per definition (ORBIT_FIELDS, reflect/FieldList.hpp)
// drives its reader, writer and walks; each wire type has one trait, Wire<T>, that says how
// big it is, how it is written and read and which FieldVisitor call it takes.
//
// Wire types come from the member types: uint8_t u8, int16_t s16, uint16_t u16, int32_t s32,
// uint32_t u32, uint64_t u64, float f32, std::string text, another definition a nested record,
// std::vector<T> an array of T.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "orbit/protocol/FieldVisitor.hpp"
#include "orbit/reflect/FieldList.hpp"
#include "orbit/util/BinaryReader.hpp"
#include "orbit/util/BinaryWriter.hpp"

namespace orbit {

template <class T>
struct IsVector : std::false_type {};
template <class E>
struct IsVector<std::vector<E>> : std::true_type {};

namespace codec {

// kFixedSize of a type whose values vary in size (texts, arrays, records holding them).
inline constexpr size_t kVariableSize = static_cast<size_t>(-1);

// Specialised once per wire type. Every trait has:
//   kLabel                       the wire type label ("u16") or the definition name;
//   kMinSize                     the fewest bytes a value takes (an array count is checked
//                                against the bytes left before anything is allocated);
//   kFixedSize                   the bytes every value takes, or kVariableSize;
//   kPacked                      whether a value's bytes in memory are its wire bytes (so runs
//                                of such members are copied whole);
//   SizeBeyondMin(v)             the bytes v takes beyond kMinSize;
//   Write(cursor, v)             writes v into room made for it;
//   ReadWithin(cursor, v, after) reads v when at least kMinSize + after bytes remain, and
//                                fails (false) unless `after` bytes still remain behind it:
//                                so a text's length or an array's count is the only check;
//   ReadUnchecked(cursor, v)     (fixed sizes only) reads v when kFixedSize bytes remain;
//   Visit(visitor, name, v)      the FieldVisitor call of this wire type.
// A member of another type is not a wire type (Wire<T> is incomplete): give its definition an
// ORBIT_FIELDS list, or use one of the types above.
template <class T>
struct Wire;

template <class T>
inline constexpr bool kFixed = Wire<T>::kFixedSize != kVariableSize;

}  // namespace codec

// The types with a wire form, and among them the numbers.
template <class T>
concept WireType = requires {
  codec::Wire<T>::kMinSize;
};
template <class T>
concept WireScalar = std::is_arithmetic_v<T> && WireType<T>;

namespace codec {

// u8, s16, u16, s32, u32, u64, float: fixed width, little-endian.
template <class T, void (FieldVisitor::*kCall)(std::string_view, T&)>
struct ScalarWire {
  static constexpr size_t kMinSize = sizeof(T);
  static constexpr size_t kFixedSize = sizeof(T);
  static constexpr bool kPacked =
      std::endian::native == std::endian::little &&
      (!std::is_floating_point_v<T> || std::numeric_limits<T>::is_iec559);
  static constexpr size_t SizeBeyondMin(const T&) { return 0; }
  static WriteCursor Write(WriteCursor c, T v) {
    c.Put(v);
    return c;
  }
  static void ReadUnchecked(ReadCursor& c, T& v) { c.GetUnchecked(v); }
  static bool ReadWithin(ReadCursor& c, T& v, size_t) {
    c.GetUnchecked(v);
    return true;
  }
  static void Visit(FieldVisitor& visitor, std::string_view name, T& v) {
    (visitor.*kCall)(name, v);
  }
};

// clang-format off
template <> struct Wire<uint8_t> : ScalarWire<uint8_t, &FieldVisitor::U8> { static constexpr std::string_view kLabel = "u8"; };
template <> struct Wire<int16_t> : ScalarWire<int16_t, &FieldVisitor::S16> { static constexpr std::string_view kLabel = "s16"; };
template <> struct Wire<uint16_t> : ScalarWire<uint16_t, &FieldVisitor::U16> { static constexpr std::string_view kLabel = "u16"; };
template <> struct Wire<int32_t> : ScalarWire<int32_t, &FieldVisitor::S32> { static constexpr std::string_view kLabel = "s32"; };
template <> struct Wire<uint32_t> : ScalarWire<uint32_t, &FieldVisitor::U32> { static constexpr std::string_view kLabel = "u32"; };
template <> struct Wire<uint64_t> : ScalarWire<uint64_t, &FieldVisitor::U64> { static constexpr std::string_view kLabel = "u64"; };
template <> struct Wire<float> : ScalarWire<float, &FieldVisitor::F32> { static constexpr std::string_view kLabel = "float"; };
// clang-format on

// text: u16 byte length, then the bytes.
template <>
struct Wire<std::string> {
  static constexpr std::string_view kLabel = "text";
  static constexpr size_t kMinSize = 2;
  static constexpr size_t kFixedSize = kVariableSize;
  static constexpr bool kPacked = false;
  static size_t SizeBeyondMin(const std::string& v) { return v.size(); }
  static WriteCursor Write(WriteCursor c, const std::string& v) {
    c.PutText(v);
    return c;
  }

  // A text that the body has at least kShortMove more bytes behind (the fields after it, which
  // are written after it) and of at most kShortMove bytes goes as one move of kShortMove bytes,
  // with no branch on its length: what that moves past the text's end lies where those fields
  // go, and they overwrite it. A string's buffer always holds kShortMove characters (below).
  static constexpr size_t kShortMove = 16;
  [[gnu::always_inline]] static WriteCursor WriteWithRoomBehind(WriteCursor c,
                                                                const std::string& v) {
    size_t n = v.size();
    if (n > kShortMove || !HoldsShortMove(v)) return Write(c, v);
    c.Put(static_cast<uint16_t>(n));
    std::memcpy(c.pos, v.data(), kShortMove);
    c.pos += n;
    return c;
  }

  static bool ReadWithin(ReadCursor& c, std::string& v, size_t after) {
    return ReadSkipping<0, 0>(c, v, after);
  }

  // Reads a text and moves the cursor past it and past the kSkip bytes of fixed fields behind
  // it (which the caller reads back from the new position); `after` more bytes must remain.
  // kRoom bytes behind the text are known when compiling (kSkip and any fields after them).
  // The check is one compare of where the cursor goes next with the last place it may go, and
  // that place is one add of the length to where the length lay: a row's next position waits
  // for one load and one add, and the copies hang off that chain.
  //
  // A reused text of the same length of at most kShortMove bytes, with at least kShortMove
  // bytes behind it, goes as one move of kShortMove bytes and its terminator put back: what the
  // move takes past the text's end lands in the string's own buffer, behind its terminator.
  // Other lengths are a call out of line, so the common case runs straight through.
  template <size_t kSkip, size_t kRoom>
  [[gnu::always_inline]] static bool ReadSkipping(ReadCursor& c, std::string& v, size_t after) {
    static_assert(kRoom >= kSkip);
    const uint8_t* at = c.pos;
    uint16_t n;
    c.GetUnchecked(n);
    size_t step = size_t{n} + (sizeof n + kSkip);
    if (reinterpret_cast<uintptr_t>(at) + step > reinterpret_cast<uintptr_t>(c.end) - after)
        [[unlikely]] {
      return false;
    }
    const uint8_t* text = at + sizeof n;
    c.pos = at + step;
    if constexpr (kRoom >= kShortMove) {
      if (n > kShortMove || n != v.size() || !HoldsShortMove(v)) [[unlikely]] {
        TakeOtherLength(v, text, n);
      } else {
        char* to = v.data();
        std::memcpy(to, text, kShortMove);
        to[n] = '\0';
      }
    } else {
      ReadCursor{text, text + n}.TakeText(v, n);
    }
    return true;
  }
  static void Visit(FieldVisitor& visitor, std::string_view name, std::string& v) {
    visitor.Text(name, v);
  }

 private:
  [[gnu::cold, gnu::noinline]] static void TakeOtherLength(std::string& v, const uint8_t* text,
                                                           size_t n) {
    ReadCursor{text, text + n}.TakeText(v, n);
  }

  // Whether kShortMove characters can be read from v.data(). libstdc++ and libc++ keep a
  // small-string buffer (15 and 22 characters and the terminator) that no string's capacity
  // falls below; elsewhere the capacity is asked.
  static bool HoldsShortMove([[maybe_unused]] const std::string& v) {
#if defined(__GLIBCXX__) || defined(_LIBCPP_VERSION)
    return true;
#else
    return v.capacity() + 1 >= kShortMove;
#endif
  }
};

// array of E: u16 element count, then the elements.
template <class E>
struct Wire<std::vector<E>> {
  static constexpr std::string_view kLabel = "array";
  static constexpr size_t kMinSize = 2;
  static constexpr size_t kFixedSize = kVariableSize;
  static constexpr bool kPacked = false;

  static size_t SizeBeyondMin(const std::vector<E>& v) {
    size_t total = v.size() * Wire<E>::kMinSize;
    if constexpr (!kFixed<E>) {
      for (const E& e : v) total += Wire<E>::SizeBeyondMin(e);
    }
    return total;
  }
  static WriteCursor Write(WriteCursor c, const std::vector<E>& v) {
    if (!c.PutCount(v.size())) return c;
    if constexpr (Wire<E>::kPacked) {
      if (!v.empty()) std::memcpy(c.pos, v.data(), v.size() * sizeof(E));
      c.pos += v.size() * sizeof(E);
    } else {
      for (const E& e : v) c = Wire<E>::Write(c, e);
    }
    return c;
  }
  static bool ReadWithin(ReadCursor& c, std::vector<E>& v, size_t after) {
    uint16_t n;
    c.GetUnchecked(n);
    // The fewest bytes of every element are checked here, once; each element then checks only
    // its own texts and arrays, against the fewest bytes of the elements after it.
    size_t rest = static_cast<size_t>(n) * Wire<E>::kMinSize;
    if (c.Remaining() < rest + after) return false;
    v.resize(n);
    if constexpr (Wire<E>::kPacked) {
      if (n != 0) std::memcpy(v.data(), c.pos, rest);
      c.pos += rest;
    } else if constexpr (kFixed<E>) {
      for (E& e : v) Wire<E>::ReadUnchecked(c, e);
    } else {
      // Each element reads against an end that leaves the fewest bytes of the elements after
      // it: the end moves on by one element's fewest bytes per element, so an element's text
      // is checked against its own end with no count kept.
      ReadCursor within{c.pos, c.end - (rest + after)};
      for (E *e = v.data(), *last = e + n; e != last; ++e) {
        within.end += Wire<E>::kMinSize;
        if (!Wire<E>::ReadWithin(within, *e, 0)) [[unlikely]] {
          return false;
        }
      }
      c.pos = within.pos;
    }
    return true;
  }

  struct Ops {
    static constexpr ArrayRef::Ops kOps{
        Wire<E>::kLabel,
        [](const void* vec) { return static_cast<const std::vector<E>*>(vec)->size(); },
        [](void* vec, size_t n) { static_cast<std::vector<E>*>(vec)->resize(n); },
        [](void* vec, size_t i, FieldVisitor& visitor) {
          Wire<E>::Visit(visitor, std::string_view{}, (*static_cast<std::vector<E>*>(vec))[i]);
        },
    };
  };
  static void Visit(FieldVisitor& visitor, std::string_view name, std::vector<E>& v) {
    visitor.Array(name, ArrayRef{&Ops::kOps, &v});
  }
};

// Walks the fields of a record of type T, for RecordRef and CodecEntry.
template <Record T>
void VisitFields(void* record, FieldVisitor& visitor) {
  T& r = *static_cast<T*>(record);
  ForEachField<T>([&](const auto& field) {
    using M = typename std::remove_cvref_t<decltype(field)>::Type;
    Wire<M>::Visit(visitor, field.name, r.*(field.member));
  });
}

// record R: its fields in order.
template <Record T>
struct Wire<T> {
  static constexpr std::string_view kLabel = FieldList<T>::kName;

 private:
  template <size_t I>
  static constexpr size_t MinSizeFrom() {
    if constexpr (I == kFieldCount<T>) {
      return 0;
    } else {
      return Wire<FieldTypeAt<T, I>>::kMinSize + MinSizeFrom<I + 1>();
    }
  }
  static constexpr size_t FixedSize() {
    size_t total = 0;
    ForEachField<T>([&](const auto& field) {
      size_t n = Wire<typename std::remove_cvref_t<decltype(field)>::Type>::kFixedSize;
      total = (total == kVariableSize || n == kVariableSize) ? kVariableSize : total + n;
    });
    return total;
  }

  // Runs: fields whose bytes lie in memory as on the wire, one right behind the other, are
  // read and written as one copy (on a little-endian machine, most of a record's numbers).
  template <size_t I>
  static constexpr size_t OffsetAt() {
    return std::get<I>(FieldList<T>::kFields).offset;
  }
  // Field I+1 follows field I directly, in memory as on the wire.
  template <size_t I>
  static constexpr bool Adjoins() {
    if constexpr (I + 1 >= kFieldCount<T>) {
      return false;
    } else {
      using M = FieldTypeAt<T, I>;
      return Wire<M>::kPacked && Wire<FieldTypeAt<T, I + 1>>::kPacked &&
             OffsetAt<I + 1>() == OffsetAt<I>() + Wire<M>::kFixedSize;
    }
  }
  // Field I is copied with the run of the field before it.
  template <size_t I>
  static constexpr bool InRun() {
    if constexpr (I == 0) {
      return false;
    } else {
      return Adjoins<I - 1>();
    }
  }
  // The bytes of the run from field I to its last field.
  template <size_t I>
  static constexpr size_t RunBytes() {
    if constexpr (Adjoins<I>()) {
      return Wire<FieldTypeAt<T, I>>::kFixedSize + RunBytes<I + 1>();
    } else {
      return Wire<FieldTypeAt<T, I>>::kFixedSize;
    }
  }
  static constexpr bool Packed() {
    if constexpr (kFieldCount<T> == 0 || FixedSize() == kVariableSize) {
      return false;
    } else {
      return Wire<FieldTypeAt<T, 0>>::kPacked && OffsetAt<0>() == 0 && RunBytes<0>() == sizeof(T);
    }
  }

  template <size_t I>
  static bool ReadFieldAt(ReadCursor& c, T& v, [[maybe_unused]] size_t after) {
    using M = FieldTypeAt<T, I>;
    auto& member = v.*(std::get<I>(FieldList<T>::kFields).member);
    if constexpr (InRun<I>()) {
      return true;
    } else if constexpr (Adjoins<I>()) {
      // A run is fixed-size: covered by the check that reached this record, as below.
      std::memcpy(reinterpret_cast<unsigned char*>(&v) + OffsetAt<I>(), c.pos, RunBytes<I>());
      c.pos += RunBytes<I>();
      return true;
    } else if constexpr (kFixed<M>) {
      Wire<M>::ReadUnchecked(c, member);
      return true;
    } else if constexpr (std::is_same_v<M, std::string>) {
      constexpr size_t kBehind = MinSizeFrom<I + 1>();
      return Wire<M>::template ReadSkipping<0, kBehind>(c, member, kBehind + after);
    } else {
      return Wire<M>::ReadWithin(c, member, MinSizeFrom<I + 1>() + after);
    }
  }

  // The last field whose size varies, or kFieldCount<T> when none does.
  static constexpr size_t LastVariable() {
    size_t last = kFieldCount<T>, i = 0;
    ForEachField<T>([&](const auto& field) {
      if (!kFixed<typename std::remove_cvref_t<decltype(field)>::Type>) last = i;
      ++i;
    });
    return last;
  }
  static constexpr size_t kLastVariable = LastVariable();
  // A text with only fixed fields behind it (a row's name and its numbers): the cursor steps
  // over the text and those fields at once, and they are read back from the record's end.
  // So a row's end is one add of the text's length to where the length lay, not three.
  static constexpr bool TextThenFixed() {
    if constexpr (kLastVariable + 1 >= kFieldCount<T>) {
      return false;
    } else {
      return std::is_same_v<FieldTypeAt<T, kLastVariable>, std::string>;
    }
  }
  static constexpr bool kTextThenFixed = TextThenFixed();
  static constexpr size_t kTailBytes = kTextThenFixed ? MinSizeFrom<kLastVariable + 1>() : 0;

  template <size_t... I>
  static bool ReadFields([[maybe_unused]] ReadCursor& c, [[maybe_unused]] T& v,
                         [[maybe_unused]] size_t after, std::index_sequence<I...>) {
    return (ReadFieldAt<I>(c, v, after) && ...);
  }
  // The fixed fields behind the last text, from the record's end back (no check: the text's
  // check covered them).
  template <size_t... I>
  static void ReadTail(const uint8_t* recordEnd, T& v, std::index_sequence<I...>) {
    ReadCursor tail{recordEnd - kTailBytes, recordEnd};
    (static_cast<void>(ReadFieldAt<kLastVariable + 1 + I>(tail, v, 0)), ...);
  }
  static bool ReadAll(ReadCursor& c, T& v, size_t after) {
    if constexpr (kTextThenFixed) {
      if (!ReadFields(c, v, after, std::make_index_sequence<kLastVariable>{})) return false;
      auto& text = v.*(std::get<kLastVariable>(FieldList<T>::kFields).member);
      if (!Wire<std::string>::ReadSkipping<kTailBytes, kTailBytes>(c, text, after)) [[unlikely]] {
        return false;
      }
      ReadTail(c.pos, v, std::make_index_sequence<kFieldCount<T> - kLastVariable - 1>{});
      return true;
    } else {
      return ReadFields(c, v, after, Indices{});
    }
  }

  template <size_t I>
  [[gnu::always_inline]] static WriteCursor WriteFieldAt(WriteCursor c, const T& v) {
    using M = FieldTypeAt<T, I>;
    const auto& member = v.*(std::get<I>(FieldList<T>::kFields).member);
    if constexpr (InRun<I>()) {
      return c;
    } else if constexpr (Adjoins<I>()) {
      std::memcpy(c.pos, reinterpret_cast<const unsigned char*>(&v) + OffsetAt<I>(), RunBytes<I>());
      c.pos += RunBytes<I>();
      return c;
    } else if constexpr (std::is_same_v<M, std::string> &&
                         MinSizeFrom<I + 1>() >= Wire<std::string>::kShortMove) {
      return Wire<M>::WriteWithRoomBehind(c, member);
    } else {
      return Wire<M>::Write(c, member);
    }
  }
  template <size_t... I>
  [[gnu::always_inline]] static WriteCursor WriteFields(WriteCursor c, [[maybe_unused]] const T& v,
                                                        std::index_sequence<I...>) {
    ((c = WriteFieldAt<I>(c, v)), ...);
    return c;
  }

  using Indices = std::make_index_sequence<kFieldCount<T>>;

 public:
  static constexpr size_t kMinSize = MinSizeFrom<0>();
  static constexpr size_t kFixedSize = FixedSize();
  static constexpr bool kPacked = Packed();

  static size_t SizeBeyondMin(const T& v) {
    if constexpr (kFixedSize != kVariableSize) {
      return 0;
    } else {
      return std::apply(
          [&](const auto&... f) {
            return (Wire<typename std::remove_cvref_t<decltype(f)>::Type>::SizeBeyondMin(
                        v.*(f.member)) +
                    ... + size_t{0});
          },
          FieldList<T>::kFields);
    }
  }
  // Inlined into the caller, so the cursor stays in registers across a nested record.
  [[gnu::always_inline]] static WriteCursor Write(WriteCursor c, const T& v) {
    return WriteFields(c, v, Indices{});
  }
  static void ReadUnchecked(ReadCursor& c, T& v) requires(kFixedSize != kVariableSize) {
    ReadFields(c, v, 0, Indices{});
  }
  static bool ReadWithin(ReadCursor& c, T& v, size_t after) { return ReadAll(c, v, after); }
  static void Visit(FieldVisitor& visitor, std::string_view name, T& v) {
    visitor.Record(name, RecordRef{kLabel, &v, &VisitFields<T>});
  }
};

template <class T>
inline constexpr size_t MinWireSize() {
  return Wire<T>::kMinSize;
}

// The bytes a value takes on the wire; an upper bound when a text or array is too long to be
// written (the writer then fails and leaves it out).
template <class T>
inline size_t WireSize(const T& v) {
  return Wire<T>::kMinSize + Wire<T>::SizeBeyondMin(v);
}

// Encoding: the size first, room for it once, then plain stores through a local cursor.
template <class T>
[[gnu::always_inline]] inline void Write(BinaryWriter& w, const T& v) {
  w.Finish(Wire<T>::Write(WriteCursor{w.Extend(WireSize(v))}, v));
}

// Reads a whole value; on success the cursor moves past it, on failure it stays.
template <class T>
inline bool Read(ReadCursor& cursor, T& v) {
  if (cursor.Remaining() < Wire<T>::kMinSize) return false;
  ReadCursor c = cursor;
  if (!Wire<T>::ReadWithin(c, v, 0)) return false;
  cursor = c;
  return true;
}

}  // namespace codec

// Whole-body helpers: encode into a (reused) writer, decode a complete body.
template <Record T>
[[gnu::always_inline]] inline void Encode(BinaryWriter& w, const T& record) {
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

}  // namespace orbit
