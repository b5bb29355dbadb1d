// Writes the seed corpus of the network_dispatch target: for every row of gMessageTable one
// frame with the default record, one with a filled record where the definition is listed
// below, and a few multi-frame inputs (a record read again into the reused one with texts and
// arrays of other sizes, every row with an unknown identifier, cut bodies, an array count
// beyond the body). With --message, the seeds of the message target instead: for every row a
// file holding the identifier (u16, little-endian) and the default body, and one with a filled
// body where there is one. With --bodies, the same bodies without the identifier, one folder
// per identifier (what the campaign gives each decoder's run).
//
//   orbit_fuzz_make_seeds fuzz/corpus/network_dispatch
//   orbit_fuzz_make_seeds --message fuzz/corpus/message
//   orbit_fuzz_make_seeds --bodies /tmp/bodies

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Frames.hpp"
#include "orbit/protocol/Codec.hpp"
#include "orbit/protocol/LoginMessages.hpp"
#include "orbit/protocol/MessageTable.hpp"
#include "orbit/protocol/RelationMessages.hpp"

namespace orbit::fuzz {
namespace {

constexpr const char* kTexts[] = {"", "x", "Nova", "星辰指挥官", "player_0123456789", "银河"};

// Fills every field from a running counter: arbitrary bits in scalars, texts of several
// lengths (some Chinese), arrays of 1 to 3 elements.
template <class T>
void Fill(T& v, uint32_t& n) {
  ++n;
  if constexpr (std::is_same_v<T, float>) {
    v = static_cast<float>(n) * 0.75f;
  } else if constexpr (WireScalar<T>) {
    v = static_cast<T>(0x9E3779B97F4A7C15ull * n);
  } else if constexpr (std::is_same_v<T, std::string>) {
    v = kTexts[n % std::size(kTexts)];
  } else if constexpr (IsVector<T>::value) {
    v.resize(1 + n % 3);
    for (auto& e : v) Fill(e, n);
  } else {
    ForEachField<T>([&](const auto& field) { Fill(v.*(field.member), n); });
  }
}

std::vector<uint8_t> Body(const CodecEntry& entry, const void* record) {
  BinaryWriter w;
  entry.encode(w, record);
  return {w.Bytes().begin(), w.Bytes().end()};
}

// A filled body when T is the row's definition.
template <Record T>
bool TryFilled(const MessageTableRow& row, uint32_t seed, std::vector<uint8_t>& out) {
  if (row.entry->type != TypeTagOf<T>()) return false;
  T record;
  Fill(record, seed);
  out = Body(*row.entry, &record);
  return true;
}

bool FilledBody(const MessageTableRow& row, uint32_t seed, std::vector<uint8_t>& out) {
  return TryFilled<NullStruct>(row, seed, out) || TryFilled<L2CSendAvatarInfo>(row, seed, out) ||
         TryFilled<L2CAckRankListResult>(row, seed, out) ||
         TryFilled<R2CAckRelationPageResult>(row, seed, out);
}

std::vector<uint8_t> DefaultBody(const MessageTableRow& row) {
  RecordBox record(*row.entry);
  return Body(*row.entry, record.Get());
}

void WriteSeed(const std::filesystem::path& dir, const std::string& name,
               const std::vector<uint8_t>& input) {
  std::ofstream out(dir / name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(input.data()),
            static_cast<std::streamsize>(input.size()));
}

}  // namespace
}  // namespace orbit::fuzz

namespace orbit::fuzz {
namespace {

// The message target's seeds (prefixed) or the campaign's per-decoder bodies (not).
int WriteBodies(const std::filesystem::path& dir, bool prefixed) {
  size_t written = 0;
  for (const MessageTableRow& row : gMessageTable().Rows()) {
    uint16_t id = ToWire(row.id);
    std::filesystem::path folder = prefixed ? dir : dir / std::to_string(id);
    std::filesystem::create_directories(folder);
    std::string stem = std::to_string(id) + "-" + std::string(row.name);
    std::vector<uint8_t> filled;
    std::vector<std::pair<std::string, std::vector<uint8_t>>> bodies = {
        {"-default", DefaultBody(row)}};
    if (FilledBody(row, 4, filled)) bodies.emplace_back("-filled", filled);
    for (const auto& [suffix, body] : bodies) {
      std::vector<uint8_t> input;
      if (prefixed) {
        input.push_back(static_cast<uint8_t>(id & 0xFF));
        input.push_back(static_cast<uint8_t>(id >> 8));
      }
      input.insert(input.end(), body.begin(), body.end());
      WriteSeed(folder, stem + suffix, input);
      ++written;
    }
  }
  std::printf("wrote %zu seeds to %s\n", written, dir.c_str());
  return 0;
}

}  // namespace
}  // namespace orbit::fuzz

int main(int argc, char** argv) {
  using namespace orbit;
  using namespace orbit::fuzz;
  if (argc == 3 &&
      (std::string_view(argv[1]) == "--message" || std::string_view(argv[1]) == "--bodies")) {
    return WriteBodies(argv[2], std::string_view(argv[1]) == "--message");
  }
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s [--message|--bodies] OUTPUT_DIR\n", argv[0]);
    return 2;
  }
  std::filesystem::path dir = argv[1];
  std::filesystem::create_directories(dir);
  std::vector<uint8_t> reuse, all;
  size_t written = 0;
  for (const MessageTableRow& row : gMessageTable().Rows()) {
    uint16_t id = ToWire(row.id);
    std::string stem = std::to_string(id) + "-" + std::string(row.name);
    std::vector<uint8_t> input, body = DefaultBody(row);
    AppendFrame(input, id, body);
    WriteSeed(dir, stem + "-default", input);
    ++written;
    AppendFrame(all, id, body);
    std::vector<uint8_t> longer, shorter;
    if (FilledBody(row, 4, longer) && FilledBody(row, 1, shorter)) {
      input.clear();
      AppendFrame(input, id, longer);
      WriteSeed(dir, stem + "-filled", input);
      ++written;
      // Read again into the reused record, with texts and arrays of other sizes each time.
      input.clear();
      AppendFrame(input, id, longer);
      AppendFrame(input, id, shorter);
      AppendFrame(input, id, longer);
      WriteSeed(dir, stem + "-reused", input);
      ++written;
      AppendFrame(all, id, longer);
      // Cut one byte short: logged and dropped.
      AppendFrame(reuse, id, std::span(longer).first(longer.size() - 1));
    }
  }
  AppendFrame(all, 999, {});
  WriteSeed(dir, "all-rows", all);
  // A ranking page whose row count claims far more rows than the body holds: refused before
  // anything is allocated for them.
  std::vector<uint8_t> claim;
  const uint8_t hugeCount[] = {1, 0, 0, 0, 2, 0, 0, 0, 0xFF, 0xFF};
  AppendFrame(claim, ToWire(MsgEnum::LOGIN_ACK_CLIENT_RANKLIST_RESULT), hugeCount);
  WriteSeed(dir, "count-beyond-body", claim);
  WriteSeed(dir, "cut-bodies", reuse);
  std::printf("wrote %zu seeds to %s\n", written + 3, dir.c_str());
  return 0;
}
