#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "TestRuntime.hpp"
#include "orbit/protocol/Codec.hpp"

namespace orbit::testing {

// A hand-computed body beside the record it must encode to and decode from.
struct Golden {
  std::string name;
  std::vector<uint8_t> encoded;                               // what the record encodes to
  std::vector<uint8_t> bytes;                                 // the hand-computed body
  std::function<bool(std::span<const uint8_t>)> decodesBack;  // decodes and compares
};

template <Record T>
Golden MakeGolden(std::string name, const T& record, std::string_view hex) {
  return Golden{std::move(name), EncodeToBytes(record), Hex(hex),
                [record](std::span<const uint8_t> body) {
                  T decoded{};
                  return Decode(body, decoded) && decoded == record;
                }};
}

// Each record encodes to its bytes, the bytes decode back to it, and every cut of the bytes
// fails to decode.
void ExpectGoldens(std::span<const Golden> goldens);

}  // namespace orbit::testing
