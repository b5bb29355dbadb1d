#pragma once

// Walks the fields of any definition without knowing its type, driven by the same field list
// as its codec: one call per field in wire order, one virtual per wire type, with a mutable
// reference to the value. Tools (orbit-msg) and tests use it to turn records into JSON and
// back; the codec's hot paths stay typed and never go through it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "orbit/protocol/Codec.hpp"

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

namespace codec {

// The wire type label of a value type, or the definition name of a record.
template <class T>
constexpr std::string_view WireLabel() {
  if constexpr (std::is_same_v<T, uint8_t>)
    return "u8";
  else if constexpr (std::is_same_v<T, int16_t>)
    return "s16";
  else if constexpr (std::is_same_v<T, uint16_t>)
    return "u16";
  else if constexpr (std::is_same_v<T, int32_t>)
    return "s32";
  else if constexpr (std::is_same_v<T, uint32_t>)
    return "u32";
  else if constexpr (std::is_same_v<T, uint64_t>)
    return "u64";
  else if constexpr (std::is_same_v<T, float>)
    return "float";
  else if constexpr (std::is_same_v<T, std::string>)
    return "text";
  else if constexpr (IsVector<T>::value)
    return "array";
  else
    return FieldList<T>::kName;
}

template <class T>
void VisitValue(FieldVisitor& v, std::string_view name, T& value);

template <Record T>
void VisitFields(void* record, FieldVisitor& v) {
  T& r = *static_cast<T*>(record);
  ForEachField<T>([&](const auto& field) { VisitValue(v, field.name, r.*(field.member)); });
}

template <class E>
struct ArrayOpsFor {
  static constexpr ArrayRef::Ops kOps{
      WireLabel<E>(),
      [](const void* vec) { return static_cast<const std::vector<E>*>(vec)->size(); },
      [](void* vec, size_t n) { static_cast<std::vector<E>*>(vec)->resize(n); },
      [](void* vec, size_t i, FieldVisitor& v) {
        VisitValue(v, std::string_view{}, (*static_cast<std::vector<E>*>(vec))[i]);
      },
  };
};

template <class T>
void VisitValue(FieldVisitor& v, std::string_view name, T& value) {
  if constexpr (std::is_same_v<T, uint8_t>)
    v.U8(name, value);
  else if constexpr (std::is_same_v<T, int16_t>)
    v.S16(name, value);
  else if constexpr (std::is_same_v<T, uint16_t>)
    v.U16(name, value);
  else if constexpr (std::is_same_v<T, int32_t>)
    v.S32(name, value);
  else if constexpr (std::is_same_v<T, uint32_t>)
    v.U32(name, value);
  else if constexpr (std::is_same_v<T, uint64_t>)
    v.U64(name, value);
  else if constexpr (std::is_same_v<T, float>)
    v.F32(name, value);
  else if constexpr (std::is_same_v<T, std::string>)
    v.Text(name, value);
  else if constexpr (IsVector<T>::value) {
    v.Array(name, ArrayRef{&ArrayOpsFor<typename T::value_type>::kOps, &value});
  } else {
    static_assert(Record<T>, "not a wire type: give the definition an ORBIT_FIELDS list");
    v.Record(name, RecordRef{FieldList<T>::kName, &value, &VisitFields<T>});
  }
}

}  // namespace codec

}  // namespace orbit
