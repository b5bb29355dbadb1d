// List refresh cost, side by side in one run: refreshing a 200-row ranking list whose rows
// exist (the steady state of every list screen), the same while half the rows switch
// visibility, and, for scale, building the list's rows the first time. Every benchmark reports
// its heap allocations per iteration; at the end the goals are checked: no allocation and at
// most 10 us per steady refresh.

#include <benchmark/benchmark.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "AllocationCount.hpp"
#include "orbit/platform/gui/Text.hpp"
#include "orbit/platform/headless/HeadlessHost.hpp"
#include "orbit/ui/base/ListViewItem.hpp"
#include "orbit/ui/base/UIBase.hpp"
#include "orbit/ui/base/UIManager.hpp"

namespace orbit::bench {
namespace {

struct RankEntry {
  std::string name;
  int64_t trophies = 0;
};

class RankRow final : public ListViewItemOf<RankEntry> {
 public:
  void createUI() override {
    Init(Layout<RankRow>{{"Text", {Bind(&RankRow::name, "Name"), Bind(&RankRow::cups, "Cups")}},
                         {"Image", {Bind(&RankRow::bar, "Bar")}}});
  }
  void setData(const RankEntry& e) override {
    name.SetText(e.name);
    char digits[24];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, e.trophies);
    cups.SetText(std::string_view(digits, static_cast<size_t>(end - digits)));
    bar.SetPer(static_cast<float>(e.trophies) / 1550.0f);
  }
  gui::Text name, cups;
  UIImage bar;
};

class RankScreen final : public UIBase {
 public:
  explicit RankScreen(UIManager& ui) : UIBase(ui, "Bench/UI_Rank") {}
  void Create() override {
    Init(Layout<RankScreen>{{"List", {Bind(&RankScreen::list, "Scroll", ItemClass<RankRow>)}}});
  }
  ListView list;
};

constexpr const char* kPrefab = R"(UI_Rank
  Scroll ScrollRect content=Viewport|Content
    Viewport
      Content
        Row
          Name Text
          Cups Text
          Bar Image
)";

// A headless host with the ranking screen open.
struct Bench {
  Bench() {
    host.gui.Prefabs().Add("Bench/UI_Rank", kPrefab);
    ui.Register(screen);
    screen.Open();
    for (int i = 0; i < 200; ++i) entries.push_back({"player_" + std::to_string(i), 1550 - i * 7});
    half.assign(entries.begin(), entries.begin() + 100);
    for (int i = 0; i < 200; ++i) changed.push_back({"rival_" + std::to_string(i), 1200 - i * 3});
  }
  HeadlessHost host;
  Host services = host.Services();
  UIManager ui{services};
  RankScreen screen{ui};
  std::vector<RankEntry> entries, half, changed;
};

void ReportAllocations(benchmark::State& state, uint64_t start) {
  state.counters["allocs"] = benchmark::Counter(
      static_cast<double>(alloc::AllocationCount() - start), benchmark::Counter::kAvgIterations);
}

void BM_Refresh200(benchmark::State& state) {
  Bench b;
  b.screen.list.update(b.entries);
  uint64_t start = alloc::AllocationCount();
  for (auto _ : state) b.screen.list.update(b.entries);
  ReportAllocations(state, start);
}
BENCHMARK(BM_Refresh200);

// Every row shows new data on every refresh (the ranking came back with other players).
void BM_Refresh200NewData(benchmark::State& state) {
  Bench b;
  b.screen.list.update(b.entries);
  b.screen.list.update(b.changed);
  uint64_t start = alloc::AllocationCount();
  bool first = false;
  for (auto _ : state) {
    b.screen.list.update(first ? b.entries : b.changed);
    first = !first;
  }
  ReportAllocations(state, start);
}
BENCHMARK(BM_Refresh200NewData);

void BM_Refresh200Then100(benchmark::State& state) {
  Bench b;
  b.screen.list.update(b.entries);
  uint64_t start = alloc::AllocationCount();
  bool full = false;
  for (auto _ : state) {
    b.screen.list.update(full ? b.entries : b.half);
    full = !full;
  }
  ReportAllocations(state, start);
}
BENCHMARK(BM_Refresh200Then100);

void BM_FirstFill200(benchmark::State& state) {
  Bench b;
  uint64_t start = alloc::AllocationCount();
  for (auto _ : state) {
    b.host.gui.RemoveUI("Bench/UI_Rank");
    b.screen.Open();
    b.screen.list.update(b.entries);
  }
  ReportAllocations(state, start);
}
BENCHMARK(BM_FirstFill200);

// Microseconds per refresh over many rounds, alternating between the given lists.
double MicrosPerRefresh(ListView& list, const std::vector<RankEntry>& a,
                        const std::vector<RankEntry>& b) {
  constexpr int kRounds = 2000;
  auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < kRounds; ++i) list.update(i % 2 == 0 ? a : b);
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count() /
         kRounds;
}

// The goals, measured directly after the Google Benchmark run.
int CheckGoals() {
  Bench b;
  ListView& list = b.screen.list;
  list.update(b.entries);
  list.update(b.changed);
  uint64_t start = alloc::AllocationCount();
  list.update(b.entries);
  list.update(b.half);
  list.update(b.changed);
  uint64_t allocations = alloc::AllocationCount() - start;
  double same = MicrosPerRefresh(list, b.entries, b.entries);
  double changed = MicrosPerRefresh(list, b.entries, b.changed);
  bool ok = allocations == 0 && same <= 10.0 && changed <= 10.0;
  std::printf(
      "\nList refresh of 200 existing rows: %.2f us with the same data, %.2f us with new data "
      "(goal <= 10); %llu allocations over three refreshes (goal 0): %s\n",
      same, changed, static_cast<unsigned long long>(allocations), ok ? "met" : "NOT MET");
  return ok ? 0 : 1;
}

}  // namespace
}  // namespace orbit::bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return orbit::bench::CheckGoals();
}
