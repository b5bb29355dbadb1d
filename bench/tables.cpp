// Start-up cost of the design tables (goal: at most 2 ms), and the keyed lookups beside a
// plain scan of the same table.
#include <benchmark/benchmark.h>

#include <string_view>

#include "orbit/config/DataUtil.hpp"
#include "orbit/config/ServerError.hpp"
#include "orbit/config/TableLookup.hpp"
#include "orbit/platform/headless/HeadlessHost.hpp"
#include "orbit/platform/headless/NullLog.hpp"

namespace orbit {
namespace {

// What a runtime builds for the tables: the lookups with their shop split, the result texts,
// and the galaxy index of GameStart. The rows themselves are compiled in and cost nothing.
void BM_TablesStartUp(benchmark::State& state) {
  HostJournal journal;
  HeadlessLanguageMgr language(journal);
  NullLog log;
  for (auto _ : state) {
    DataUtil data(log, language);
    ServerError errors(data);
    data.SplitGalaxyData();
    benchmark::DoNotOptimize(&errors);
  }
}
BENCHMARK(BM_TablesStartUp)->Unit(benchmark::kMicrosecond);

struct Fixture {
  HostJournal journal;
  HeadlessLanguageMgr language{journal, "English"};
  NullLog log;
  DataUtil data{log, language};
};

constexpr std::string_view kKeys[] = {"UI_GameSetting_Title", "cfg_galaxy_star_11210",
                                      "ServerErrMgr_MoveItemResult1085", "common_dayText"};

void BM_GetText(benchmark::State& state) {
  Fixture f;
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(f.data.GetText(kKeys[i++ % std::size(kKeys)]));
}
BENCHMARK(BM_GetText);

// The same answer found by walking the table, as a lookup without an index would.
void BM_GetTextByScan(benchmark::State& state) {
  Fixture f;
  size_t i = 0;
  for (auto _ : state) {
    std::string_view key = kKeys[i++ % std::size(kKeys)];
    const TextRow* found = nullptr;
    for (const TextRow& row : cfg_texts()) {
      if (row.key == key) {
        found = &row;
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

void BM_GetRankLv(benchmark::State& state) {
  Fixture f;
  int64_t cups = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(f.data.GetRankLv(cups));
    cups = (cups + 37) % 1700;
  }
}
BENCHMARK(BM_GetRankLv);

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
    cups = (cups + 37) % 1700;
  }
}
BENCHMARK(BM_GetRankLvByScan);

void BM_GetSkinStrengthData(benchmark::State& state) {
  Fixture f;
  int64_t level = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(f.data.GetSkinStrengthData(30010060, level));
    level = (level + 1) % 256;
  }
}
BENCHMARK(BM_GetSkinStrengthData);

}  // namespace
}  // namespace orbit

BENCHMARK_MAIN();
