#pragma once

// Wire rules of every message body (docs/protocol.md has the full table):
// - integers and floats are little-endian, fixed width: u8, s16, u16, s32, u32, u64, f32;
// - a text is a u16 byte length followed by that many UTF-8 bytes (no terminator);
// - an array is a u16 element count followed by the elements; records are their fields in
//   order, with no tags, separators or padding.
// A text longer than 65535 bytes or an array of more than 65535 elements cannot be written:
// the writer then fails (Failed()) and the message must not be sent.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <new>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include "orbit/util/CopyShort.hpp"

namespace orbit {

// Writes fields into bytes the codec has already made room for (BinaryWriter::Extend): the
// position lives in this local, not in the writer, so the stores of the field bytes do not
// force the compiler to reload it. A text or count beyond 65535 marks it failed.
struct WriteCursor {
  uint8_t* pos;
  bool failed = false;

  template <class T>
  void Put(T v) {
    if constexpr (std::is_same_v<T, float>) {
      Put(std::bit_cast<uint32_t>(v));
    } else {
      using U = std::make_unsigned_t<T>;
      U u = static_cast<U>(v);
      if constexpr (std::endian::native == std::endian::big && sizeof(U) > 1) {
        U swapped = 0;
        for (size_t i = 0; i < sizeof(U); ++i) swapped = (swapped << 8) | ((u >> (8 * i)) & 0xFF);
        u = swapped;
      }
      std::memcpy(pos, &u, sizeof u);
      pos += sizeof u;
    }
  }
  void PutText(std::string_view text) {
    if (!PutCount(text.size())) return;
    CopyShort(pos, text.data(), text.size());
    pos += text.size();
  }
  bool PutCount(size_t count) {
    if (count > 0xFFFF) {
      failed = true;
      return false;
    }
    Put(static_cast<uint16_t>(count));
    return true;
  }
};

class BinaryWriter {
 public:
  BinaryWriter() = default;

  void WriteByte(uint8_t v) { Put(v); }
  void WriteShort(int16_t v) { Put(v); }
  void WriteUshort(uint16_t v) { Put(v); }
  void WriteInt(int32_t v) { Put(v); }
  void WriteUint(uint32_t v) { Put(v); }
  void WriteUlong(uint64_t v) { Put(v); }
  void WriteFloat(float v) { Put(v); }
  void WriteString(std::string_view text) {
    if (text.size() > 0xFFFF) {
      failed_ = true;
      return;
    }
    WriteCursor c{Extend(2 + text.size())};
    c.PutText(text);
    Finish(c);
  }
  // The element count of an array; fails the writer beyond 65535.
  void WriteCount(size_t count) {
    WriteCursor c{Extend(2)};
    c.PutCount(count);
    Finish(c);
  }

  // For the codec: room for n more bytes at the end, to be filled through a WriteCursor at
  // the returned position and closed with Finish (which keeps what the cursor wrote).
  uint8_t* Extend(size_t n) {
    if (room_.size() - size_ < n) Grow(n);
    return room_.data() + size_;
  }
  void Finish(const WriteCursor& c) {
    size_ = static_cast<size_t>(c.pos - room_.data());
    if (c.failed) failed_ = true;
  }

  // Forgets the bytes but keeps the buffer, so a reused writer does not allocate.
  void Clear() {
    size_ = 0;
    failed_ = false;
  }
  void Reserve(size_t n) {
    if (room_.size() < n) room_.resize(n);
  }
  bool Failed() const { return failed_; }
  std::span<const uint8_t> Bytes() const { return {room_.data(), size_}; }
  size_t Size() const { return size_; }

 private:
  // Growing the buffer leaves the new bytes unset: they are written right after.
  template <class T>
  struct UninitializedAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
      using other = UninitializedAllocator<U>;
    };
    template <class U>
    void construct(U* p) noexcept {
      ::new (static_cast<void*>(p)) U;
    }
  };

  template <class T>
  void Put(T v) {
    WriteCursor c{Extend(sizeof v)};
    c.Put(v);
    Finish(c);
  }

  // Kept out of line so that Extend, on every encode's path, stays small enough to inline.
  [[gnu::noinline]] void Grow(size_t n) { room_.resize(std::max(2 * room_.size(), size_ + n)); }

  std::vector<uint8_t, UninitializedAllocator<uint8_t>> room_;  // the bytes, then spare room
  size_t size_ = 0;
  bool failed_ = false;
};

}  // namespace orbit
