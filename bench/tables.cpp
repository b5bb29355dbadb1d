// Start-up cost of a whole runtime and of the design tables alone, and the keyed lookups
// beside a plain scan and a hash map of the same table, measured in one run. Every start-up
// benchmark reports its heap allocations per start.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "AllocationProbe.hpp"
#include "orbit/Runtime.hpp"
#include "orbit/config/DataUtil.hpp"
#include "orbit/config/ServerError.hpp"
#include "orbit/data/RandomNameMgr.hpp"
#include "orbit/platform/headless/HeadlessHost.hpp"
#include "orbit/platform/headless/NullLog.hpp"
#include "orbit/tables/TableLookup.hpp"
#include "orbit/tables/TableRows.hpp"
#include "orbit/texts/Texts.hpp"

namespace orbit {

// The generated list of 5,000 words (bench/support/GenBlockedWords.cpp).
extern const CompiledTable<BlockingWordRow> bench_blocked_words;

namespace {

using bench::ReportAllocations;

// Makes and throws away what `Start` builds, on one headless host, counting the allocations of
// each start.
template <class Start>
void MeasureStartUp(benchmark::State& state, Start start) {
  HeadlessHost host;
  NullLog log;
  Host services = host.Services(log);
  uint64_t before = alloc::AllocationCount();
  for (auto _ : state) start(services);
  ReportAllocations(state, before);
}

// A whole runtime made and thrown away: the tables, every manager and every screen controller,
// as the host starts the client (the screens' trees are built when they open, not here). This
// is the start-up figure.
void BM_RuntimeStartUp(benchmark::State& state) {
  MeasureStartUp(state, [](Host services) {
    std::optional<Runtime> runtime;
    runtime.emplace(services);
    benchmark::DoNotOptimize(&*runtime);
  });
}
BENCHMARK(BM_RuntimeStartUp)->Unit(benchmark::kMicrosecond);

// For scale: the tables' own share, the lookups with their shop split, the result texts and
// the galaxy index of GameStart.
void BM_TablesStartUp(benchmark::State& state) {
  MeasureStartUp(state, [](Host services) {
    Texts texts(services.log, services.language);
    DataUtil data(services.log);
    ServerError errors(texts);
    data.SplitGalaxyData();
    benchmark::DoNotOptimize(&errors);
  });
}
BENCHMARK(BM_TablesStartUp)->Unit(benchmark::kMicrosecond);

struct Fixture {
  HostJournal journal;
  HeadlessLanguageMgr language{journal, "English"};
  NullLog log;
  Texts texts{log, language};
  DataUtil data{log};
};

constexpr std::string_view kKeys[] = {"UI_GameSetting_Title", "cfg_galaxy_star_11210",
                                      "ServerErrMgr_MoveItemResult1085", "common_dayText"};

void BM_GetText(benchmark::State& state) {
  Fixture f;
  size_t i = 0;
  bench::AllocationProbe probe;
  for (auto _ : state) benchmark::DoNotOptimize(f.texts.GetText(kKeys[i++ % std::size(kKeys)]));
  probe.Report(state);
}
BENCHMARK(BM_GetText);

// The baseline: the same answers through a hash map of the keys, built before the run.
void BM_GetTextUnorderedMap(benchmark::State& state) {
  Fixture f;
  std::unordered_map<std::string_view, TextRow> map;
  for (const TextRow& row : cfg_texts()) map.emplace(row.key, row);
  size_t i = 0;
  bench::AllocationProbe probe;
  for (auto _ : state) {
    const TextRow& row = map.find(kKeys[i++ % std::size(kKeys)])->second;
    std::string_view language = f.language.GetLanguage();
    benchmark::DoNotOptimize(language == "English" ? row.English : row.ChineseSimplified);
  }
  probe.Report(state);
}
BENCHMARK(BM_GetTextUnorderedMap);

// The same answer found by walking the table, as a lookup without an index would.
void BM_GetTextByScan(benchmark::State& state) {
  Fixture f;
  size_t i = 0;
  for (auto _ : state) {
    std::string_view key = kKeys[i++ % std::size(kKeys)];
    std::optional<TextRow> found;
    for (const TextRow& row : cfg_texts()) {
      if (row.key == key) {
        found = row;
        break;
      }
    }
    std::string_view language = f.language.GetLanguage();
    benchmark::DoNotOptimize(language == "English" ? found->English : found->ChineseSimplified);
  }
}
BENCHMARK(BM_GetTextByScan);

// The host call every GetText makes.
void BM_HostGetLanguage(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) benchmark::DoNotOptimize(f.language.GetLanguage());
}
BENCHMARK(BM_HostGetLanguage);

// The trophy counts the tier benchmarks walk: 0..1699 in steps of 37, without a division (a
// 64-bit division would cost more than the lookups measured).
int64_t NextCount(int64_t cups) {
  cups += 37;
  return cups >= 1700 ? cups - 1700 : cups;
}

void BM_GetRankLv(benchmark::State& state) {
  Fixture f;
  int64_t cups = 0;
  bench::AllocationProbe probe;
  for (auto _ : state) {
    benchmark::DoNotOptimize(f.data.GetRankLv(cups));
    cups = NextCount(cups);
  }
  probe.Report(state);
}
BENCHMARK(BM_GetRankLv);

// The baseline: a binary search of the tiers' upper ends, kept in a sorted vector.
void BM_GetRankLvSortedVector(benchmark::State& state) {
  std::vector<int32_t> tops;
  for (const RankCupRow& row : cfg_rankcupdata()) tops.push_back(row.m_cupMax);
  auto rows = cfg_rankcupdata();
  int64_t cups = 0;
  bench::AllocationProbe probe;
  for (auto _ : state) {
    int64_t c = std::min<int64_t>(cups, 1550);
    auto it = std::lower_bound(tops.begin(), tops.end(), c);
    benchmark::DoNotOptimize(it == tops.end() ? nullptr
                                              : &rows[static_cast<size_t>(it - tops.begin())]);
    cups = NextCount(cups);
  }
  probe.Report(state);
}
BENCHMARK(BM_GetRankLvSortedVector);

void BM_GetRankLvByScan(benchmark::State& state) {
  int64_t cups = 0;
  for (auto _ : state) {
    int64_t c = std::min<int64_t>(cups, 1550);
    const RankCupRow* found = nullptr;
    for (const RankCupRow& row : cfg_rankcupdata()) {
      if (row.m_cupNum <= c && c <= row.m_cupMax) {
        found = &row;
        break;
      }
    }
    benchmark::DoNotOptimize(found);
    cups = NextCount(cups);
  }
}
BENCHMARK(BM_GetRankLvByScan);

void BM_GetSkinStrengthData(benchmark::State& state) {
  Fixture f;
  int64_t level = 0;
  bench::AllocationProbe probe;
  for (auto _ : state) {
    benchmark::DoNotOptimize(f.data.GetSkinStrengthData(30010060, level));
    level = (level + 1) & 255;
  }
  probe.Report(state);
}
BENCHMARK(BM_GetSkinStrengthData);

// The baseline: the same two lookups (the equipment's curve, then its level's row) through hash
// maps built before the run.
void BM_GetSkinStrengthDataUnorderedMap(benchmark::State& state) {
  std::unordered_map<int32_t, const EquipRow*> equip;
  for (const EquipRow& row : cfg_equip()) equip.emplace(row.Id, &row);
  std::unordered_map<int32_t, const EquipStrengthenRow*> strengthen;
  for (const EquipStrengthenRow& row : cfg_equipstrengthen()) {
    strengthen.emplace(row.uiStrengthenId, &row);
  }
  int64_t level = 0;
  bench::AllocationProbe probe;
  for (auto _ : state) {
    const EquipRow* row = equip.find(30010060)->second;
    auto it = strengthen.find(static_cast<int32_t>(row->uiStrengthType * 10000 + level));
    benchmark::DoNotOptimize(it == strengthen.end() ? nullptr : it->second);
    level = (level + 1) & 255;
  }
  probe.Report(state);
}
BENCHMARK(BM_GetSkinStrengthDataUnorderedMap);

// A transparent hash, so a lookup by std::string_view makes no std::string.
struct TextHash {
  using is_transparent = void;
  size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// The names a blocked-name check is asked about: every eighth word of the list (found) between
// nicknames of the nickname table (not found, as most names are).
std::vector<std::string_view> BlockedProbes(std::span<const BlockingWordRow> words) {
  std::vector<std::string_view> probes;
  auto names = cfg_randomname();
  for (size_t i = 0; i < words.size(); i += 8) {
    probes.push_back(words[i].word);
    probes.push_back(*names[(i * 7919) % names.size()].name1);
  }
  return probes;
}

// Checks the probes in turn, one an iteration, after making sure that exactly the listed half of
// them is refused.
template <class Valid>
void MeasureBlocked(benchmark::State& state, const std::vector<std::string_view>& probes,
                    Valid valid) {
  size_t refused = 0;
  for (std::string_view name : probes) refused += valid(name) ? 0 : 1;
  if (refused != probes.size() / 2) {
    state.SkipWithError("the check does not refuse exactly the listed probes");
    return;
  }
  size_t i = 0;
  bench::AllocationProbe probe;
  for (auto _ : state) {
    bool ok = valid(probes[i]);
    i = i + 1 == probes.size() ? 0 : i + 1;
    benchmark::DoNotOptimize(ok);
  }
  probe.Report(state);
}

// The list a benchmark checks against: the shipped one (72 words) or the generated one.
std::span<const BlockingWordRow> Words(const benchmark::State& state) {
  return state.range(0) == 72 ? cfg_blockingWords() : bench_blocked_words.rows;
}

// The shipped list through the client's own check; the generated list through the lookup that
// check is made of, on its own compiled table.
void BM_BlockedName(benchmark::State& state) {
  HeadlessHost host;
  RandomNameMgr names(host.clock);
  bool shipped = state.range(0) == 72;
  std::vector<std::string_view> probes = BlockedProbes(Words(state));
  auto valid = [&](std::string_view name) {
    return shipped ? names.IsNameVaild(name) : FindListRow(bench_blocked_words, name) == nullptr;
  };
  MeasureBlocked(state, probes, valid);
}
BENCHMARK(BM_BlockedName)->Arg(72)->Arg(5000);

// The baseline: the same words in a std::unordered_set looked up through a transparent hash.
void BM_BlockedNameUnorderedSet(benchmark::State& state) {
  auto words = Words(state);
  std::unordered_set<std::string, TextHash, std::equal_to<>> set;
  for (const BlockingWordRow& row : words) set.emplace(row.word);
  std::vector<std::string_view> probes = BlockedProbes(words);
  MeasureBlocked(state, probes, [&](std::string_view name) { return !set.contains(name); });
}
BENCHMARK(BM_BlockedNameUnorderedSet)->Arg(72)->Arg(5000);

}  // namespace
}  // namespace orbit

BENCHMARK_MAIN();
