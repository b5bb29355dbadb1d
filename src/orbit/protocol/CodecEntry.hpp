#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "orbit/protocol/Codec.hpp"
#include "orbit/util/TypeTag.hpp"

namespace orbit {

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

namespace detail {
template <Record T>
struct CodecEntryFor {
  static constexpr CodecEntry kEntry{
      FieldList<T>::kName,
      TypeTagOf<T>(),
      codec::MinWireSize<T>(),
      []() -> void* { return new T{}; },
      [](void* r) { delete static_cast<T*>(r); },
      [](const uint8_t* pos, const uint8_t* end, void* r) {
        ReadCursor c{pos, end};
        bool ok = codec::Read(c, *static_cast<T*>(r));
        return DecodeEnd{c.pos, ok};
      },
      [](BinaryWriter& w, const void* r) { codec::Write(w, *static_cast<const T*>(r)); },
      [](const void* a, const void* b) {
        return FieldsEqual(*static_cast<const T*>(a), *static_cast<const T*>(b));
      },
      &codec::VisitFields<T>,
  };
};
}  // namespace detail

template <Record T>
constexpr const CodecEntry& CodecEntryOf() {
  return detail::CodecEntryFor<T>::kEntry;
}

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
