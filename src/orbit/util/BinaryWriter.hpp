#pragma once

// Wire rules of every message body (docs/protocol.md has the full table):
// - integers and floats are little-endian, fixed width: u8, s16, u16, s32, u32, u64, f32;
// - a text is a u16 byte length followed by that many UTF-8 bytes (no terminator);
// - an array is a u16 element count followed by the elements; records are their fields in
//   order, with no tags, separators or padding.
// A text longer than 65535 bytes or an array of more than 65535 elements cannot be written:
// the writer then fails (Failed()) and the message must not be sent.

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

namespace orbit {

class BinaryWriter {
 public:
  BinaryWriter() = default;

  void WriteByte(uint8_t v) { Put(v); }
  void WriteShort(int16_t v) { Put(v); }
  void WriteUshort(uint16_t v) { Put(v); }
  void WriteInt(int32_t v) { Put(v); }
  void WriteUint(uint32_t v) { Put(v); }
  void WriteUlong(uint64_t v) { Put(v); }
  void WriteFloat(float v) { Put(std::bit_cast<uint32_t>(v)); }
  void WriteString(std::string_view text) {
    if (text.size() > 0xFFFF) {
      failed_ = true;
      return;
    }
    WriteUshort(static_cast<uint16_t>(text.size()));
    Append(text.data(), text.size());
  }
  // The element count of an array; fails the writer beyond 65535.
  void WriteCount(size_t count) {
    if (count > 0xFFFF) {
      failed_ = true;
      return;
    }
    WriteUshort(static_cast<uint16_t>(count));
  }

  // Forgets the bytes but keeps the buffer, so a reused writer does not allocate.
  void Clear() {
    bytes_.clear();
    failed_ = false;
  }
  void Reserve(size_t n) { bytes_.reserve(n); }
  bool Failed() const { return failed_; }
  std::span<const uint8_t> Bytes() const { return bytes_; }
  size_t Size() const { return bytes_.size(); }

 private:
  template <class T>
  void Put(T v) {
    static_assert(std::is_unsigned_v<T> || std::is_signed_v<T>);
    using U = std::make_unsigned_t<T>;
    U u = static_cast<U>(v);
    if constexpr (std::endian::native == std::endian::big && sizeof(U) > 1) {
      U swapped = 0;
      for (size_t i = 0; i < sizeof(U); ++i) swapped = (swapped << 8) | ((u >> (8 * i)) & 0xFF);
      u = swapped;
    }
    Append(&u, sizeof u);
  }
  void Append(const void* p, size_t n) {
    size_t at = bytes_.size();
    bytes_.resize(at + n);
    if (n != 0) std::memcpy(bytes_.data() + at, p, n);
  }

  std::vector<uint8_t> bytes_;
  bool failed_ = false;
};

}  // namespace orbit
