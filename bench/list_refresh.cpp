// List refresh cost, side by side in one run: refreshing a 200-row ranking list whose rows
// exist (the steady state of every list screen), the same while half the rows switch
// visibility, the same list with two sprites a row, the skin shop showing both its tabs, and,
// for scale, building the list's rows the first time. Every benchmark reports its heap
// allocations per iteration; at the end the goals are reported as met or missed (a benchmark
// reports, it never fails on a time): no allocation, at most 10 us per steady refresh of the
// ranking list, and sprite rows at most twice the text-only row.

#include <benchmark/benchmark.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "AllocationProbe.hpp"
#include "CodecSamples.hpp"
#include "orbit/Runtime.hpp"
#include "orbit/platform/gui/Image.hpp"
#include "orbit/platform/gui/Text.hpp"
#include "orbit/platform/headless/HeadlessHost.hpp"
#include "orbit/protocol/Codec.hpp"
#include "orbit/protocol/LoginMessages.hpp"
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

// The same row with an icon and a background, as the shop's rows have.
class SpriteRankRow final : public ListViewItemOf<RankEntry> {
 public:
  void createUI() override {
    Init(Layout<SpriteRankRow>{
        {"Text", {Bind(&SpriteRankRow::name, "Name"), Bind(&SpriteRankRow::cups, "Cups")}},
        {"Image",
         {Bind(&SpriteRankRow::bar, "Bar"), Bind(&SpriteRankRow::icon, "Icon"),
          Bind(&SpriteRankRow::bg, "Bg")}}});
  }
  void setData(const RankEntry& e) override {
    name.SetText(e.name);
    char digits[24];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, e.trophies);
    cups.SetText(std::string_view(digits, static_cast<size_t>(end - digits)));
    bar.SetPer(static_cast<float>(e.trophies) / 1550.0f);
    // The icon changes with the data (every refresh of the benchmark loads it anew); the
    // background stays, as most rows' backgrounds do.
    icon.SetSprite("Assets/ABRes/UI/Common/Texture/rank",
                   e.name[0] == 'p' ? "rank_small_1" : "rank_small_9");
    bg.SetSprite("Assets/ABRes/UI/Common/Texture/interface_2", "record-JL_hengtiao01");
  }
  gui::Text name, cups;
  UIImage bar, icon, bg;
};

// The sprite service of a host whose loads complete at the next frame and keep their storage:
// the headless host journals every request (a line each), which is the test host's record, not
// the client's cost, so the sprite rows are measured against this one. Like the headless host it
// resolves the names when a load is asked for (the image's scene's entry) and shows that entry
// when the load completes. Everything else goes to the headless host.
class FrameSprites final : public UGuiManager {
 public:
  explicit FrameSprites(UGuiManager& host) : host_(host) {}

  void SetScriptSpriteAsync(gui::Image image, std::string_view atlas, std::string_view sprite,
                            SpriteDone done) override {
    Request& r = Next();
    r.image = image;
    gui::Scene* scene = image.Object().GetScene();
    r.names = scene == nullptr ? nullptr : scene->Sprites().Intern(atlas, sprite);
    r.done = std::move(done);
  }
  void SetSpriteAsync(gui::Image image, std::string_view atlas, std::string_view sprite) override {
    SetScriptSpriteAsync(image, atlas, sprite, nullptr);
  }
  // One frame: every load asked for completes.
  void Tick() {
    for (size_t i = 0; i < used_; ++i) {
      Request& r = requests_[i];
      r.image.SetSprite(r.names);
      SpriteDone done = std::move(r.done);
      r.done = nullptr;
      if (done) done(true);
    }
    used_ = 0;
  }

  void Open(std::string_view id) override { host_.Open(id); }
  void Close(std::string_view id) override { host_.Close(id); }
  void OpenTopUI(std::string_view id) override { host_.OpenTopUI(id); }
  void RemoveUI(std::string_view id) override { host_.RemoveUI(id); }
  bool AddListener(gui::GameObject w, std::string_view kind, gui::Listener cb) override {
    return host_.AddListener(w, kind, std::move(cb));
  }
  void ShowDailogByScript(std::string_view content, std::string_view confirm,
                          std::string_view cancel, std::function<void()> onConfirm) override {
    host_.ShowDailogByScript(content, confirm, cancel, std::move(onConfirm));
  }
  void InitSkinObj(std::string_view model, gui::GameObject holder) override {
    host_.InitSkinObj(model, holder);
  }
  void SetLayer(gui::GameObject t, int layer) override { host_.SetLayer(t, layer); }
  void DestroyChildren(gui::GameObject w) override { host_.DestroyChildren(w); }
  void ShowQRScanner() override { host_.ShowQRScanner(); }
  void SetContent(gui::BarcodeCam code, std::string_view text) override {
    host_.SetContent(code, text);
  }
  void BindScreen(std::string_view id, gui::ScreenBehaviour& c) override {
    host_.BindScreen(id, c);
  }
  void BindPanel(std::string_view id, std::string_view path, gui::ScreenBehaviour& c) override {
    host_.BindPanel(id, path, c);
  }
  void Unbind(gui::ScreenBehaviour& c) override { host_.Unbind(c); }

 private:
  struct Request {
    gui::Image image;
    const gui::SpriteName* names = nullptr;
    SpriteDone done;
  };
  Request& Next() {
    if (used_ == requests_.size()) requests_.emplace_back();
    return requests_[used_++];
  }

  UGuiManager& host_;
  std::vector<Request> requests_;
  size_t used_ = 0;
};

// The headless host's services with the sprite service above.
Host WithSprites(const Host& h, UGuiManager& gui) {
  return Host{h.log,           h.clock,       h.transport,
              h.language,      h.preferences, h.floatTextMgr,
              h.hudTextMgr,    h.gameMgr,     h.player,
              h.entityManager, h.events,      h.clientConfig,
              h.loginData,     h.mobile,      h.expressionMgr,
              h.shareUtil,     h.screenMask,  h.uiUtil,
              h.debuger,       h.globals,     gui};
}

template <class Row>
class RankScreen final : public UIBase {
 public:
  RankScreen(UIManager& ui, std::string id) : UIBase(ui, std::move(id)) {}
  void Create() override {
    Init(Layout<RankScreen>{{"List", {Bind(&RankScreen::list, "Scroll", ItemClass<Row>())}}});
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
          Icon Image
          Bg Image
)";

// A headless host with the ranking screen open (the sprite rows' version beside it).
struct Bench {
  Bench() {
    host.gui.Prefabs().Add("Bench/UI_Rank", kPrefab);
    host.gui.Prefabs().Add("Bench/UI_SpriteRank", kPrefab);
    ui.Register(screen);
    ui.Register(spriteScreen);
    screen.Open();
    spriteScreen.Open();
    for (int i = 0; i < 200; ++i) entries.push_back({"player_" + std::to_string(i), 1550 - i * 7});
    half.assign(entries.begin(), entries.begin() + 100);
    for (int i = 0; i < 200; ++i) changed.push_back({"rival_" + std::to_string(i), 1200 - i * 3});
  }
  HeadlessHost host;
  FrameSprites sprites{host.gui};
  Host services = WithSprites(host.Services(), sprites);
  UIManager ui{{.gui = services.gui, .log = services.log, .events = services.events}};
  RankScreen<RankRow> screen{ui, "Bench/UI_Rank"};
  RankScreen<SpriteRankRow> spriteScreen{ui, "Bench/UI_SpriteRank"};
  std::vector<RankEntry> entries, half, changed;
};

template <Record T>
void Deliver(HeadlessHost& host, MsgEnum id, const T& record) {
  BinaryWriter w;
  Encode(w, record);
  host.transport.PeerSend(Channel::Game, ToWire(id), w.Bytes());
  host.transport.Pump();
}

// A runtime with the skin shop open on a player who owns a few skins of each shop.
struct ShopBench {
  ShopBench() {
    host.transport.Connect(&runtime);
    L2CSendAvatarInfo avatar;
    avatar.AvatarInfo.uiPlayerLevel = 12;
    avatar.AvatarInfo.uiDiamond = 500;
    avatar.AvatarInfo.uiGoldCoin = 80;
    Deliver(host, MsgEnum::LOGIN_SEND_CLIENT_AVATAR_INFO, avatar);
    // The granted skin is owned, so no row asks for a notice while the shop is drawn.
    Deliver(host, MsgEnum::LOGIN_SEND_CLIENT_ITEM_INFO,
            L2CSendItemInfo{{{30010020, 1, 0, 4},
                             {30010110, 1, 1000, 2},
                             {30010060, 1, 1001, 0},
                             {30000030, 1, 1, 7},
                             {30000060, 1, 1002, 0}}});
    runtime.gUIShop.SetDataAndOpen(1);
    sprites.Tick();
  }
  // Both tabs, each a list update of its goods (with their sprite loads), as a player flips
  // between them.
  void BothTabs() {
    runtime.gUIShop.Shop_2();
    sprites.Tick();
    runtime.gUIShop.Shop_1();
    sprites.Tick();
  }
  size_t RowsPerRefresh() const {
    return runtime.dataUtil.shopData1.size() + runtime.dataUtil.shopData2.size();
  }
  HeadlessHost host;
  FrameSprites sprites{host.gui};
  Runtime runtime{WithSprites(host.Services(), sprites)};
};

// The baseline of a refresh: the same 200 rows' work on plain members, with no widget tree (the
// name copied into a kept string, the trophies formatted and copied, the fill computed), so a
// refresh's ratio to it is what the widgets cost over the data they show.
struct PlainRow {
  std::string name, cups;
  float per = 0;
};

void PlainRefresh(std::vector<PlainRow>& rows, const std::vector<RankEntry>& entries) {
  rows.resize(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    const RankEntry& e = entries[i];
    PlainRow& row = rows[i];
    row.name = e.name;
    char digits[24];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, e.trophies);
    row.cups.assign(digits, static_cast<size_t>(end - digits));
    row.per = static_cast<float>(e.trophies) / 1550.0f;
  }
}

void BM_PlainRefresh200(benchmark::State& state) {
  Bench b;
  std::vector<PlainRow> rows;
  PlainRefresh(rows, b.entries);
  PlainRefresh(rows, b.changed);
  uint64_t start = alloc::AllocationCount();
  bool first = false;
  for (auto _ : state) {
    const std::vector<RankEntry>* entries = first ? &b.entries : &b.changed;
    benchmark::DoNotOptimize(entries);
    PlainRefresh(rows, *entries);
    benchmark::DoNotOptimize(rows.data());
    benchmark::ClobberMemory();
    first = !first;
  }
  ReportAllocations(state, start);
}
BENCHMARK(BM_PlainRefresh200);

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

void BM_Refresh200SpriteRows(benchmark::State& state) {
  Bench b;
  ListView& list = b.spriteScreen.list;
  list.update(b.entries);
  b.sprites.Tick();
  list.update(b.changed);
  b.sprites.Tick();
  uint64_t start = alloc::AllocationCount();
  bool first = false;
  for (auto _ : state) {
    list.update(first ? b.entries : b.changed);
    b.sprites.Tick();
    first = !first;
  }
  ReportAllocations(state, start);
}
BENCHMARK(BM_Refresh200SpriteRows);

void BM_ShopBothTabs(benchmark::State& state) {
  ShopBench b;
  b.BothTabs();
  uint64_t start = alloc::AllocationCount();
  for (auto _ : state) b.BothTabs();
  ReportAllocations(state, start);
  state.counters["rows"] = static_cast<double>(b.RowsPerRefresh());
}
BENCHMARK(BM_ShopBothTabs);

// A screen opened: its first open builds its tree from the prefab (the tree removed before every
// iteration), a reopen shows the tree it kept (closed before every iteration). Both as the host
// opens them, the sprite loads they ask for completed in the same iteration.
// Opens `screen` through `open` every iteration, after closing it; `first` removes its tree too,
// so the open builds it again.
template <class Screen, class Open>
void MeasureOpen(benchmark::State& state, Screen Runtime::*screen, bool first, Open open) {
  ShopBench b;
  Screen& s = b.runtime.*screen;
  open(s);
  b.sprites.Tick();
  uint64_t start = alloc::AllocationCount();
  for (auto _ : state) {
    s.Close();
    if (first) {
      // Removing the tree is not the open's cost: not timed (pausing costs a few hundred
      // nanoseconds, a per cent of a first open but a third of a reopen, which is timed whole).
      state.PauseTiming();
      b.host.gui.RemoveUI(Screen::kScreenId);
      state.ResumeTiming();
    }
    open(s);
    b.sprites.Tick();
  }
  ReportAllocations(state, start);
}

void OpenShop(UIShop& shop) {
  shop.SetDataAndOpen(1);
}
void OpenSocial(UISocial& social) {
  social.SwitchToggle(1);
}

void BM_OpenShopFirst(benchmark::State& state) {
  MeasureOpen(state, &Runtime::gUIShop, true, OpenShop);
}
BENCHMARK(BM_OpenShopFirst)->Unit(benchmark::kMicrosecond);

void BM_OpenShopAgain(benchmark::State& state) {
  MeasureOpen(state, &Runtime::gUIShop, false, OpenShop);
}
BENCHMARK(BM_OpenShopAgain)->Unit(benchmark::kMicrosecond);

void BM_OpenSocialFirst(benchmark::State& state) {
  MeasureOpen(state, &Runtime::gUISocial, true, OpenSocial);
}
BENCHMARK(BM_OpenSocialFirst)->Unit(benchmark::kMicrosecond);

void BM_OpenSocialAgain(benchmark::State& state) {
  MeasureOpen(state, &Runtime::gUISocial, false, OpenSocial);
}
BENCHMARK(BM_OpenSocialAgain)->Unit(benchmark::kMicrosecond);

// A rank page (100 rows) answered while the ranking screen is closed, through the runtime's
// inbound path: decoded, dispatched, and kept by the screen for its next showing. Beside it the
// same page decoded alone into a reused record.
std::vector<uint8_t> RankPageBody() {
  BinaryWriter w;
  Encode(w, SampleRankList());
  return {w.Bytes().begin(), w.Bytes().end()};
}

void BM_RankAnswerClosedScreen(benchmark::State& state) {
  ShopBench b;
  std::vector<uint8_t> body = RankPageBody();
  constexpr uint16_t kId = ToWire(MsgEnum::LOGIN_ACK_CLIENT_RANKLIST_RESULT);
  for (int i = 0; i < 2; ++i) {  // both the screen's and the manager's record have grown
    BinaryReader warm(body);
    b.runtime.NetworkDispatch(kId, warm);
  }
  uint64_t start = alloc::AllocationCount();
  for (auto _ : state) {
    BinaryReader reader(body);
    b.runtime.NetworkDispatch(kId, reader);
    benchmark::ClobberMemory();
  }
  ReportAllocations(state, start);
}
BENCHMARK(BM_RankAnswerClosedScreen);

void BM_RankPageDecode(benchmark::State& state) {
  std::vector<uint8_t> body = RankPageBody();
  L2CAckRankListResult record;
  uint64_t start = alloc::AllocationCount();
  for (auto _ : state) {
    bool ok = Decode(body, record);
    benchmark::DoNotOptimize(ok);
    benchmark::ClobberMemory();
  }
  ReportAllocations(state, start);
}
BENCHMARK(BM_RankPageDecode);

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

// Microseconds per call of f over many rounds.
template <class F>
double MicrosPer(F&& f) {
  constexpr int kRounds = 2000;
  auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < kRounds; ++i) f(i);
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count() /
         kRounds;
}

// Microseconds per refresh over many rounds, alternating between the given lists.
double MicrosPerRefresh(ListView& list, const std::vector<RankEntry>& a,
                        const std::vector<RankEntry>& b, FrameSprites* sprites = nullptr) {
  return MicrosPer([&](int i) {
    list.update(i % 2 == 0 ? a : b);
    if (sprites != nullptr) sprites->Tick();
  });
}

// The goals, measured directly after the Google Benchmark run.
void ReportGoals() {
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
      same, changed, static_cast<unsigned long long>(allocations), ok ? "met" : "missed");

  // Two sprites a row: no allocation once every row has loaded a sprite, at most twice the
  // text-only row.
  ListView& sprite = b.spriteScreen.list;
  sprite.update(b.entries);
  b.sprites.Tick();
  sprite.update(b.changed);
  b.sprites.Tick();
  start = alloc::AllocationCount();
  for (int i = 0; i < 4; ++i) {
    sprite.update(i % 2 == 0 ? b.entries : b.changed);
    b.sprites.Tick();
  }
  uint64_t spriteAllocations = alloc::AllocationCount() - start;
  double spriteRows = MicrosPerRefresh(sprite, b.entries, b.changed, &b.sprites);
  double textRow = changed / 200 * 1000, spriteRow = spriteRows / 200 * 1000;
  bool spritesOk = spriteAllocations == 0 && spriteRow <= 2 * textRow;
  std::printf(
      "Sprite rows: %.1f ns a row against %.1f ns text-only (%.2fx, goal <= 2); %llu "
      "allocations over four refreshes (goal 0): %s\n",
      spriteRow, textRow, spriteRow / textRow, static_cast<unsigned long long>(spriteAllocations),
      spritesOk ? "met" : "missed");

  // The skin shop, both tabs: no allocation once its rows exist.
  ShopBench shop;
  shop.BothTabs();
  start = alloc::AllocationCount();
  for (int i = 0; i < 4; ++i) shop.BothTabs();
  uint64_t shopAllocations = alloc::AllocationCount() - start;
  double shopRow =
      MicrosPer([&](int) { shop.BothTabs(); }) / static_cast<double>(shop.RowsPerRefresh()) * 1000;
  bool shopOk = shopAllocations == 0;
  std::printf(
      "Shop, both tabs (%zu rows): %.1f ns a row (%.1fx the text-only row); %llu allocations "
      "over four refreshes (goal 0): %s\n",
      shop.RowsPerRefresh(), shopRow, shopRow / textRow,
      static_cast<unsigned long long>(shopAllocations), shopOk ? "met" : "missed");
}

}  // namespace
}  // namespace orbit::bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  orbit::bench::ReportGoals();
  return 0;
}
