/*
 * Reads the shape of a definition by sending a visitor through a sample record of it.
 * Shapes::Describe registers the name, runs a TypeProbe over the record and then stores the fields
 * the probe gathered. Nested records lead the probe back into the same Shapes, so one call also
 * describes every record met on the way.
 */
#include "Shape.hpp"

#include <utility>

#include "orbit/protocol/FieldVisitor.hpp"

namespace orbit::msg {

namespace {

// Records the type of every field it is shown, in order.
class TypeProbe final : public FieldVisitor {
 public:
  explicit TypeProbe(Shapes& shapes) : shapes_(shapes) {}

  void U8(std::string_view n, uint8_t&) override { Scalar(n, "u8"); }
  void S16(std::string_view n, int16_t&) override { Scalar(n, "s16"); }
  void U16(std::string_view n, uint16_t&) override { Scalar(n, "u16"); }
  void S32(std::string_view n, int32_t&) override { Scalar(n, "s32"); }
  void U32(std::string_view n, uint32_t&) override { Scalar(n, "u32"); }
  void U64(std::string_view n, uint64_t&) override { Scalar(n, "u64"); }
  void F32(std::string_view n, float&) override { Scalar(n, "float"); }
  void Text(std::string_view n, std::string&) override {
    Add(n, TypeShape{TypeShape::Kind::Text, "text", {}});
  }
  void Record(std::string_view n, RecordRef r) override {
    shapes_.Describe(r);
    Add(n, TypeShape{TypeShape::Kind::Record, std::string(r.type), {}});
  }
  void Array(std::string_view n, ArrayRef a) override {
    // An empty array has no element to look at: one is made, probed and dropped.
    a.Resize(1);
    // The element gets its own probe, so its type does not land among this record's fields. Both
    // share shapes_, so a record used as an element is still described.
    TypeProbe element(shapes_);
    a.VisitElement(0, element);
    a.Resize(0);
    Add(n, TypeShape{TypeShape::Kind::Array, "array", {std::move(element.fields.front().type)}});
  }

  std::vector<FieldShape> fields;

 private:
  void Scalar(std::string_view n, std::string_view label) {
    Add(n, TypeShape{TypeShape::Kind::Scalar, std::string(label), {}});
  }
  void Add(std::string_view n, TypeShape type) {
    fields.push_back(FieldShape{std::string(n), std::move(type)});
  }

  Shapes& shapes_;
};

}  // namespace

const RecordShape& Shapes::Describe(const CodecEntry& entry) {
  // A known name is answered before a sample record is built.
  if (const RecordShape* known = Find(entry.name)) return *known;
  RecordBox record(entry);
  return Describe(RecordRef{entry.name, record.Get(), entry.visit});
}

const RecordShape& Shapes::Describe(RecordRef record) {
  if (auto it = index_.find(record.type); it != index_.end()) return records_[it->second];
  // The name is registered with no fields before the walk. A record that meets its own name inside
  // then finds it and stops, and outer records come before the ones they hold.
  size_t at = records_.size();
  records_.push_back(RecordShape{std::string(record.type), {}});
  index_.emplace(std::string(record.type), at);
  TypeProbe probe(*this);
  record.Visit(probe);
  // The walk may have appended more records, but only at the back, so at still names this one.
  records_[at].fields = std::move(probe.fields);
  return records_[at];
}

const RecordShape* Shapes::Find(std::string_view name) const {
  auto it = index_.find(name);
  return it == index_.end() ? nullptr : &records_[it->second];
}

}  // namespace orbit::msg
