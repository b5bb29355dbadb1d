// Writes the benchmarks' generated blocked-word list: N distinct words (seeded, so every build
// writes the same ones), half Chinese and half Latin as the shipped list is, compiled into a
// table laid out and indexed as the shipped list (tablegen's emitter), named bench_blocked_words.
//
//   orbit_bench_gen_words N OUT.cpp

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unordered_set>
#include <vector>

#include "Emitter.hpp"
#include "orbit/util/Pcg32.hpp"

namespace {

void AppendUtf8(std::string& out, uint32_t c) {
  out.push_back(static_cast<char>(0xE0 | (c >> 12)));
  out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
  out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
}

std::string Word(orbit::Pcg32& rng, bool chinese) {
  std::string word;
  if (chinese) {
    uint32_t n = rng.Between(2, 5);
    for (uint32_t i = 0; i < n; ++i) AppendUtf8(word, 0x4E00 + rng.Between(0, 0x51FF));
  } else {
    uint32_t n = rng.Between(3, 14);
    for (uint32_t i = 0; i < n; ++i) {
      char base = i == 0 && rng.Between(0, 1) == 0 ? 'A' : 'a';
      word.push_back(static_cast<char>(base + rng.Between(0, 25)));
    }
  }
  return word;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: orbit_bench_gen_words N OUT.cpp\n");
    return 2;
  }
  size_t n = std::strtoul(argv[1], nullptr, 10);
  orbit::Pcg32 rng(20270103);
  std::vector<std::string> words;
  std::unordered_set<std::string> seen;
  while (words.size() < n) {
    std::string word = Word(rng, words.size() % 2 == 0);
    if (seen.insert(word).second) words.push_back(std::move(word));
  }
  std::string source =
      orbit::tablegen::BlockedWordsSource(words, "bench_blocked_words", "generated word list");
  if (source.empty()) {
    std::fprintf(stderr, "orbit_bench_gen_words: the words could not be indexed\n");
    return 1;
  }
  std::ofstream(argv[2], std::ios::binary | std::ios::trunc) << source;
  return 0;
}
