#pragma once

#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "orbit/protocol/CodecEntryFace.hpp"
#include "orbit/protocol/FieldVisitor.hpp"

namespace orbit::msg {

// The wire shape of definitions, read from their field lists by walking a record of each
// (FieldVisitor): what `fields`, `schema` and the dissector are generated from.

struct FieldShape;

struct TypeShape {
  enum class Kind { Scalar, Text, Record, Array };
  Kind kind = Kind::Scalar;
  std::string label;               // "u8" ... "float", "text", "array", or the record's name
  std::vector<TypeShape> element;  // an array's element type (one)

  const TypeShape& Element() const { return element.front(); }
};

struct FieldShape {
  std::string name;  // as on the wire
  TypeShape type;
};

struct RecordShape {
  std::string name;
  std::vector<FieldShape> fields;
};

// Definitions by name, each described once, in the order they were first met (a record
// before the records it holds).
class Shapes {
 public:
  // Describes the entry's definition and every record inside it; returns its shape.
  const RecordShape& Describe(const CodecEntry& entry);
  const RecordShape& Describe(RecordRef record);

  const RecordShape* Find(std::string_view name) const;
  const std::deque<RecordShape>& All() const { return records_; }

 private:
  std::deque<RecordShape> records_;  // a deque: shapes handed out stay where they are
  std::map<std::string, size_t, std::less<>> index_;
};

}  // namespace orbit::msg
