#include "orbit/data/RandomNameMgr.hpp"

#include "orbit/config/TableRows.hpp"
#include "orbit/data/ClockSeed.hpp"
#include "orbit/util/Pcg32.hpp"

namespace orbit {

RandomNameMgr::RandomNameMgr(const Clock& clock) : clock_(clock) {
  for (const RandomNameRow& row : cfg_randomname()) {
    if (row.name1 && !row.name1->empty()) _name1List.push_back(*row.name1);
  }
  auto words = cfg_blockingWords();
  blockedWords_.reserve(words.size());
  for (const BlockingWordRow& row : words) blockedWords_.insert(row.word);
}

std::optional<std::string_view> RandomNameMgr::GetRandomName() const {
  if (_name1List.empty()) return std::nullopt;
  Pcg32 rng(ClockSeed(clock_));
  uint32_t position = rng.Between(1, static_cast<uint32_t>(_name1List.size()));
  return _name1List[position - 1];
}

bool RandomNameMgr::IsNameVaild(std::string_view name) const {
  return !blockedWords_.contains(name);
}

}  // namespace orbit
