#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "orbit/common/ResultEnums.hpp"
#include "orbit/protocol/MsgEnum.hpp"
#include "orbit/util/TextLookup.hpp"

namespace orbit {

// The texts of the login server's result codes (shop purchase, move item, strengthening),
// resolved once when built, in the language the host reports then: a language switch restarts
// the game, so they never go stale. The texts are the lookup's views (compiled-in table data),
// so the lookup must outlive this; building it copies no text.
class ServerError {
 public:
  explicit ServerError(const TextLookup& texts);
  ServerError(const ServerError&) = delete;
  ServerError& operator=(const ServerError&) = delete;

  // The text of a code of an answer, or absent when the pair has no entry.
  std::optional<std::string_view> Get(MsgEnum answer, int64_t code) const;

 private:
  struct Entry {
    MsgEnum answer{};
    int64_t code = 0;
    std::string_view text;
  };
  // Shop results 0..12, move-item results 1050..1085 and 2000, strengthening results 0..5.
  static constexpr size_t kEntries =
      (common::ShopResult_Failed - common::ShopResult_Success + 1) +
      (common::MoveItemResult_LastText - common::MoveItemResult_Done + 1) + 1 +
      (common::StrengthenResult_Reset - common::StrengthenResult_Success + 1);

  void Add(const TextLookup& texts, MsgEnum answer, int64_t code, TextKey key);

  std::array<Entry, kEntries> entries_{};  // sorted by (answer, code)
  size_t count_ = 0;
};

}  // namespace orbit
