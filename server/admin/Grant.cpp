/*
 * Turns operator words such as gold+=500 into the optional members of a PlayerGrant. A table maps
 * each name to the member it sets and, where adding is allowed, the member it adds to. ParseGrant
 * checks names, syntax and the 32-bit limit, and stops at the first bad word with a reason that
 * usually quotes GrantGrammar or the rule broken.
 */
#include "server/admin/Grant.hpp"

#include <optional>

#include "orbit/text/NumberText.hpp"

namespace orbit::server {

namespace {

// The largest value any of the fields takes (the wire's 32 bits).
constexpr uint64_t kMostValue = 4294967295u;

struct Field {
  std::string_view name;
  std::optional<int64_t> PlayerGrant::*set;
  std::optional<int64_t> PlayerGrant::*add;  // null: cannot be added to
};

constexpr Field kFields[] = {
    {"level", &PlayerGrant::level, nullptr},
    {"exp", &PlayerGrant::exp, &PlayerGrant::addExp},
    {"gold", &PlayerGrant::gold, &PlayerGrant::addGold},
    {"diamonds", &PlayerGrant::diamond, &PlayerGrant::addDiamond},
    {"cups", &PlayerGrant::cups, &PlayerGrant::addCups},
    {"item", &PlayerGrant::itemId, nullptr},
};

}  // namespace

std::string_view GrantGrammar() {
  return "level=N exp=N gold=N diamonds=N cups=N (set), gold+=N diamonds+=N exp+=N cups+=N "
         "(add), item=ID (give one)";
}

bool ParseGrant(std::span<const std::string> words, PlayerGrant& grant, std::string& error) {
  if (words.empty()) {
    error = "nothing to grant: " + std::string(GrantGrammar());
    return false;
  }
  for (const std::string& word : words) {
    size_t equals = word.find('=');
    // For gold+=500, equals is 5 and word[4] is '+', so add is true and the name is the first 5 -
    // 1 = 4 characters. For gold=500, equals is 4 and the name is again 4 characters.
    bool add = equals != std::string::npos && equals > 0 && word[equals - 1] == '+';
    std::string_view name(word.data(),
                          equals == std::string::npos ? word.size() : equals - (add ? 1 : 0));
    const Field* field = nullptr;
    for (const Field& f : kFields) {
      if (f.name == name) field = &f;
    }
    if (equals == std::string::npos || field == nullptr) {
      error = "'" + word + "' is not a change: " + std::string(GrantGrammar());
      return false;
    }
    if (add && field->add == nullptr) {
      error = "'" + word + "': " + std::string(name) + " is set (" + std::string(name) +
              "=N), not added to";
      return false;
    }
    uint64_t value = 0;
    if (!ParseU64(std::string_view(word).substr(equals + 1), value) || value > kMostValue) {
      error = "'" + word + "': the value is a whole number from 0 to " + FormatNumber(kMostValue);
      return false;
    }
    // Words before a refused one are already stored, so grant is complete only when true is
    // returned. A repeated word overwrites instead of summing, while gold=100 and gold+=50 fill
    // separate members and both count.
    grant.*(add ? field->add : field->set) = static_cast<int64_t>(value);
  }
  return true;
}

}  // namespace orbit::server
