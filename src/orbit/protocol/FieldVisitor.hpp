#pragma once

// Walks the fields of any definition without knowing its type, driven by the same field list
// as its codec: one call per field in wire order, one virtual per wire type, with a mutable
// reference to the value. Tools (orbit-msg), the JSON printer and tests use it; the codec's hot
// paths stay typed and never go through it. Each wire type's trait (Codec.hpp) picks its call.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace orbit {

class FieldVisitor;

// A nested record: its definition name and how to walk it.
struct RecordRef {
  std::string_view type;
  void* record;
  void (*visit)(void* record, FieldVisitor& visitor);

  void Visit(FieldVisitor& visitor) const { visit(record, visitor); }
};

// An array field. Elements are visited one at a time with an empty field name.
struct ArrayRef {
  struct Ops {
    std::string_view elementType;  // a wire type label ("u64") or a definition name
    size_t (*size)(const void* vector);
    void (*resize)(void* vector, size_t count);
    void (*visitElement)(void* vector, size_t index, FieldVisitor& visitor);
  };
  const Ops* ops;
  void* vector;

  std::string_view ElementType() const { return ops->elementType; }
  size_t Size() const { return ops->size(vector); }
  void Resize(size_t count) const { ops->resize(vector, count); }
  void VisitElement(size_t index, FieldVisitor& visitor) const {
    ops->visitElement(vector, index, visitor);
  }
};

class FieldVisitor {
 public:
  virtual void U8(std::string_view name, uint8_t& value) = 0;
  virtual void S16(std::string_view name, int16_t& value) = 0;
  virtual void U16(std::string_view name, uint16_t& value) = 0;
  virtual void S32(std::string_view name, int32_t& value) = 0;
  virtual void U32(std::string_view name, uint32_t& value) = 0;
  virtual void U64(std::string_view name, uint64_t& value) = 0;
  virtual void F32(std::string_view name, float& value) = 0;
  virtual void Text(std::string_view name, std::string& value) = 0;
  virtual void Record(std::string_view name, RecordRef record) = 0;
  virtual void Array(std::string_view name, ArrayRef array) = 0;

 protected:
  ~FieldVisitor() = default;
};

}  // namespace orbit
