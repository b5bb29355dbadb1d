#pragma once

#include <cstdint>
#include <string>

#include "orbit/protocol/CodecEntryFace.hpp"
#include "orbit/protocol/FieldVisitor.hpp"

namespace orbit::testing {

// Gives every field of a record a value of its own, none a default, every array two elements;
// texts end in a three-byte character, u64 values lie above 2^63.
class FieldFiller final : public FieldVisitor {
 public:
  explicit FieldFiller(uint32_t first) : next_(first) {}

  void U8(std::string_view, uint8_t& v) override { v = static_cast<uint8_t>(next_++ % 255 + 1); }
  void S16(std::string_view, int16_t& v) override {
    v = static_cast<int16_t>(-1 - static_cast<int>(next_++ % 30000));
  }
  void U16(std::string_view, uint16_t& v) override {
    v = static_cast<uint16_t>(0x8000 + next_++ % 0x7000);
  }
  void S32(std::string_view, int32_t& v) override { v = -70001 * static_cast<int32_t>(next_++); }
  void U32(std::string_view, uint32_t& v) override { v = 0x80000000u + next_++; }
  void U64(std::string_view, uint64_t& v) override { v = 0xFFFFFFFF00000000u + next_++; }
  void F32(std::string_view, float& v) override { v = static_cast<float>(next_++) + 0.1f; }
  void Text(std::string_view, std::string& v) override {
    v = "t" + std::to_string(next_++) + "\xe6\x98\x9f";
  }
  void Record(std::string_view, RecordRef r) override { r.Visit(*this); }
  void Array(std::string_view, ArrayRef a) override {
    a.Resize(2);
    for (size_t i = 0; i < 2; ++i) a.VisitElement(i, *this);
  }

 private:
  uint32_t next_;
};

// A record of the entry's definition with every field filled, counting from first.
inline RecordBox FilledRecord(const CodecEntry& entry, uint32_t first) {
  RecordBox record(entry);
  FieldFiller filler(first);
  entry.visit(record.Get(), filler);
  return record;
}

}  // namespace orbit::testing
