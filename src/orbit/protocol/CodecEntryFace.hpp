#pragma once

// The type-erased face of a definition (what the message table, the network manager and the
// tools hold), without the codec templates behind it: CodecEntry.hpp makes the entry of a
// type, in the few files that build entries.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

#include "orbit/util/TypeTag.hpp"

namespace orbit {

class BinaryWriter;
class FieldVisitor;

// Where a record's decode ended: the position after it; ok is false when the bytes were too few.
// Two words returned in registers.
struct DecodeEnd {
  const uint8_t* pos;
  bool ok;
};

// One definition behind a type-erased face: what gMessageTable maps identifiers to.
struct CodecEntry {
  std::string_view name;
  TypeTag type;
  size_t minWireSize;
  void* (*create)();
  void (*destroy)(void* record);
  // Reads a whole record from [pos, end). The cursor goes by value both ways, so the caller's
  // stays in registers.
  DecodeEnd (*decode)(const uint8_t* pos, const uint8_t* end, void* record);
  void (*encode)(BinaryWriter& writer, const void* record);
  bool (*equal)(const void* a, const void* b);
  void (*visit)(void* record, FieldVisitor& visitor);  // walks the fields, for tools
};

// An owned record of the type an entry describes.
class RecordBox {
 public:
  RecordBox() = default;
  explicit RecordBox(const CodecEntry& entry) : entry_(&entry), record_(entry.create()) {}
  RecordBox(RecordBox&& o) noexcept : entry_(o.entry_), record_(o.record_) { o.record_ = nullptr; }
  RecordBox& operator=(RecordBox&& o) noexcept {
    std::swap(entry_, o.entry_);
    std::swap(record_, o.record_);
    return *this;
  }
  RecordBox(const RecordBox&) = delete;
  RecordBox& operator=(const RecordBox&) = delete;
  ~RecordBox() {
    if (record_ != nullptr) entry_->destroy(record_);
  }

  const CodecEntry* Entry() const { return entry_; }
  void* Get() const { return record_; }
  explicit operator bool() const { return record_ != nullptr; }

 private:
  const CodecEntry* entry_ = nullptr;
  void* record_ = nullptr;
};

}  // namespace orbit
