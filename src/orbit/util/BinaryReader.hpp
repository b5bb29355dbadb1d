#pragma once

// Bounds-checked reader of a message body (the wire rules are at the top of BinaryWriter.hpp).
// A read past the end puts the reader into a failed state: it gives 0 or the empty text, never
// invented bytes, and every later read fails too. Bytes left after the last read are ignored.

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "orbit/util/CopyShort.hpp"

namespace orbit {

// The hot decoding path keeps its position in a local cursor (a member that every store may
// alias would be reloaded after each one); BinaryReader hands one out and takes it back.
struct ReadCursor {
  const uint8_t* pos;
  const uint8_t* end;

  size_t Remaining() const { return static_cast<size_t>(end - pos); }

  template <class T>
  bool Get(T& out) {
    if (Remaining() < sizeof(T)) return false;
    GetUnchecked(out);
    return true;
  }

  // For a caller that has already checked that sizeof(T) bytes remain (the codec checks a run
  // of fixed-width fields once).
  template <class T>
  void GetUnchecked(T& out) {
    using U = std::conditional_t<
        sizeof(T) == 1, uint8_t,
        std::conditional_t<sizeof(T) == 2, uint16_t,
                           std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>>;
    U u;
    std::memcpy(&u, pos, sizeof u);
    if constexpr (std::endian::native == std::endian::big && sizeof(U) > 1) {
      U swapped = 0;
      for (size_t i = 0; i < sizeof(U); ++i) swapped = (swapped << 8) | ((u >> (8 * i)) & 0xFF);
      u = swapped;
    }
    out = std::bit_cast<T>(u);
    pos += sizeof u;
  }

  bool GetText(std::string& out) {
    uint16_t n;
    if (!Get(n) || Remaining() < n) return false;
    TakeText(out, n);
    return true;
  }

  // The next n bytes as a text, for a caller that has checked they remain. A reused record's
  // text of the same length (a page heard again) is overwritten in place with no library call;
  // any other length goes out of line, into the capacity the text already has where it fits.
  void TakeText(std::string& out, size_t n) {
    const char* text = reinterpret_cast<const char*>(pos);
    if (out.size() == n) [[likely]] {
      CopyShort(out.data(), text, n);
    } else {
      AssignText(out, text, n);
    }
    pos += n;
  }

 private:
  [[gnu::noinline]] static void AssignText(std::string& out, const char* text, size_t n) {
    out.assign(text, n);
  }
};

class BinaryReader {
 public:
  explicit BinaryReader(std::span<const uint8_t> body)
      : cursor_{body.data(), body.data() + body.size()} {}

  uint8_t ReadByte() { return Read<uint8_t>(); }
  int16_t ReadInt16() { return Read<int16_t>(); }
  uint16_t ReadUInt16() { return Read<uint16_t>(); }
  int32_t ReadInt32() { return Read<int32_t>(); }
  uint32_t ReadUInt32() { return Read<uint32_t>(); }
  uint64_t ReadUInt64() { return Read<uint64_t>(); }
  float ReadSingle() { return Read<float>(); }
  std::string ReadString() {
    std::string text;
    if (!failed_ && !cursor_.GetText(text)) Fail();
    return text;
  }

  bool Failed() const { return failed_; }
  size_t Remaining() const { return failed_ ? 0 : cursor_.Remaining(); }

  // For the codec: take the cursor, read with it, give it back with the outcome.
  ReadCursor Cursor() const { return cursor_; }
  void Commit(ReadCursor cursor, bool ok) {
    if (ok && !failed_) {
      cursor_ = cursor;
    } else {
      Fail();
    }
  }

 private:
  template <class T>
  T Read() {
    T value{};
    if (!failed_ && !cursor_.Get(value)) {
      Fail();
      value = T{};
    }
    return value;
  }
  void Fail() {
    failed_ = true;
    cursor_.pos = cursor_.end;
  }

  ReadCursor cursor_;
  bool failed_ = false;
};

}  // namespace orbit
