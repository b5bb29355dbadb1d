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
  std::string definition;                                     // the record's definition name
  std::vector<uint8_t> encoded;                               // what the record encodes to
  std::vector<uint8_t> bytes;                                 // the hand-computed body
  std::function<bool(std::span<const uint8_t>)> decodesBack;  // decodes and compares
};

template <Record T>
Golden MakeGolden(std::string name, const T& record, std::string_view hex) {
  return Golden{std::move(name), std::string(FieldList<T>::kName), EncodeToBytes(record), Hex(hex),
                [record](std::span<const uint8_t> body) {
                  T decoded{};
                  return Decode(body, decoded) && decoded == record;
                }};
}

// Each record encodes to its bytes, the bytes decode back to it, every cut of the bytes fails
// to decode, and the sample is in the golden data file (tests/protocol/golden-samples.tsv),
// which readers of the protocol outside C++ test against (tests/msg's schema test). With
// ORBIT_UPDATE_GOLDENS=1 a sample missing there is added to it instead (run the protocol tests
// one at a time, -j 1; a sample whose bytes changed leaves its old line to be removed by hand).
void ExpectGoldens(std::span<const Golden> goldens);

// The golden data file's lines: definition, name and hex body, tab-separated.
std::string GoldenFileLine(const Golden& golden);

}  // namespace orbit::testing
