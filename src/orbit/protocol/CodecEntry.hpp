#pragma once

// The codec entry of a definition: its reader, writer, equality and walk instantiated from the
// codec templates. Only the files that build entries (the definitions' list, a type's JSON
// form) include this; what only holds entries includes CodecEntryFace.hpp.

#include <cstdint>

#include "orbit/protocol/Codec.hpp"
#include "orbit/protocol/CodecEntryFace.hpp"
#include "orbit/util/TypeTag.hpp"

namespace orbit {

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

}  // namespace orbit
