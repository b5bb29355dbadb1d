#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orbit/protocol/MsgEnum.hpp"
#include "orbit/util/TextLookup.hpp"

namespace orbit {

// The texts of the login server's result codes (shop purchase, move item, strengthening),
// resolved once when built, in the language the host reports then: a language switch restarts
// the game, so they never go stale.
class ServerError {
 public:
  explicit ServerError(const TextLookup& texts);
  ServerError(const ServerError&) = delete;
  ServerError& operator=(const ServerError&) = delete;

  // The text of a code of an answer, or absent when the pair has no entry.
  std::optional<std::string_view> Get(MsgEnum answer, int64_t code) const;

 private:
  struct Entry {
    MsgEnum answer;
    int64_t code;
    std::string text;
  };

  void Add(const TextLookup& texts, MsgEnum answer, int64_t code, std::string_view key);

  std::vector<Entry> entries_;  // sorted by (answer, code)
};

}  // namespace orbit
