// The session's change feed, as a subscriber sees it: the widgets an inbound message changed,
// screens opening and closing after a press, and the journal records of each publish in order.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "AllocationCount.hpp"
#include "ServedGuest.hpp"
#include "orbit/host/HostSession.hpp"
#include "orbit/protocol/MessageList.hpp"

namespace orbit::host {
namespace {

constexpr std::string_view kMenu = "Menu/UI_MenuMain";
constexpr std::string_view kSetting = "Menu/UI_GameSetting";
constexpr std::string_view kShop = "Menu/UI_Skin";

// One publish, copied out of the firing.
struct Published {
  uint64_t serial = 0;
  std::vector<std::string> opened, closed, widgets, removed;  // widgets: "screen path"
  std::vector<WidgetSnapshot> snapshots;
  std::vector<uint64_t> seqs;  // the records it carried
  std::vector<MessageRecord> messages;
  std::vector<ScreenRecord> screens;
  uint64_t fromSeq = 0, toSeq = 0;
};

struct Recorder {
  explicit Recorder(HostSession& s) : subscription(s.Feed().Subscribe<&Recorder::OnChange>(this)) {}
  void OnChange(const FeedChange& change) {
    Published p;
    p.serial = change.serial;
    p.fromSeq = change.fromSeq;
    p.toSeq = change.toSeq;
    for (std::string_view id : change.opened) p.opened.emplace_back(id);
    for (std::string_view id : change.closed) p.closed.emplace_back(id);
    for (const WidgetSnapshot* w : change.widgets) {
      p.widgets.push_back(std::string(w->screen) + " " + w->path);
      p.snapshots.push_back(*w);
    }
    for (const RemovedWidget& r : change.removed)
      p.removed.push_back(std::string(r.screen) + " " + r.path);
    change.ForEachRecord([&](const JournalRecord& record) {
      p.seqs.push_back(record.seq);
      if (const auto* m = record.As<MessageRecord>()) p.messages.push_back(*m);
      if (const auto* s = record.As<ScreenRecord>()) p.screens.push_back(*s);
    });
    published.push_back(std::move(p));
  }
  // The widgets named by every publish since `from`.
  std::set<std::string> WidgetsSince(size_t from) const {
    std::set<std::string> all;
    for (size_t i = from; i < published.size(); ++i)
      all.insert(published[i].widgets.begin(), published[i].widgets.end());
    return all;
  }

  std::vector<Published> published;
  Subscription subscription;
};

// A served guest's session, its feed recorded from the start.
struct ServedFeed : ServedGuest {
  void BeforeStart() override { recorder = std::make_unique<Recorder>(*s); }
  void AfterTest() override { recorder.reset(); }
  std::unique_ptr<Recorder> recorder;
};

// The shop shows the player's diamonds. The server grants some; its avatar update reaches the
// client through the socket, and the publish after that batch names the shop's diamond count
// and nothing else (the gold, set to what it was, is not named).
TEST_F(ServedFeed, AnInboundAvatarUpdateNamesExactlyTheWidgetsItChanged) {
  ASSERT_TRUE(Click(kMenu, "SkinButton"));
  ASSERT_TRUE(Shown(kShop));
  size_t from = recorder->published.size();
  ASSERT_TRUE(server->Grant("ann", server::PlayerGrant{.diamond = 4321}));
  const uint16_t update = ToWire(MsgEnum::LOGIN_NOTIFY_CLIENT_AVATAR_INFO);
  auto carried = [&] {
    for (size_t i = from; i < recorder->published.size(); ++i) {
      for (const MessageRecord& m : recorder->published[i].messages)
        if (m.id == update && m.direction == MessageDirection::In) return true;
    }
    return false;
  };
  ASSERT_TRUE(PumpUntil(carried));
  s->Settle();

  EXPECT_EQ(recorder->WidgetsSince(from), std::set<std::string>{"Menu/UI_Skin Diamond"});
  // The publish that carried the update's record names the widget it changed, with its text.
  const Published* with = nullptr;
  for (size_t i = from; i < recorder->published.size(); ++i) {
    for (const MessageRecord& m : recorder->published[i].messages)
      if (m.id == update) with = &recorder->published[i];
  }
  ASSERT_NE(with, nullptr);
  ASSERT_EQ(with->snapshots.size(), 1u);
  const WidgetSnapshot& diamonds = with->snapshots[0];
  EXPECT_EQ(diamonds.name, "Diamond");
  EXPECT_EQ(diamonds.Kind(), "Text");
  EXPECT_TRUE(diamonds.shown);
  EXPECT_EQ(diamonds.plain, "4321");
  for (size_t i = from; i < recorder->published.size(); ++i) {
    EXPECT_TRUE(recorder->published[i].opened.empty());
    EXPECT_TRUE(recorder->published[i].closed.empty());
    EXPECT_TRUE(recorder->published[i].removed.empty());
  }
}

// An offline session: presses through the input simulator, a frame after each (Settle).
struct OfflineFeed : ::testing::Test {
  void SetUp() override {
    s = std::make_unique<HostSession>(SessionOptions{}, std::make_unique<OfflineLink>("offline"));
    recorder = std::make_unique<Recorder>(*s);
    std::string error;
    ASSERT_TRUE(s->Start(error)) << error;
  }
  void TearDown() override {
    recorder.reset();
    s.reset();
  }
  bool Click(std::string_view screen, std::string_view path) {
    bool pressed = s->Host().input.Click(screen, path);
    s->Settle();
    return pressed;
  }
  std::unique_ptr<HostSession> s;
  std::unique_ptr<Recorder> recorder;
};

TEST_F(OfflineFeed, TheStartScreensOpenWithEveryWidgetOfTheirTrees) {
  ASSERT_FALSE(recorder->published.empty());
  const Published& first = recorder->published.front();
  EXPECT_EQ(first.opened, s->Host().gui.ShownScreens());
  std::set<std::string> named(first.widgets.begin(), first.widgets.end());
  EXPECT_TRUE(named.contains("Menu/UI_MenuMain "));  // the root: an empty path
  EXPECT_TRUE(named.contains("Menu/UI_MenuMain Top|Rank|Icon|Stars|star5"));
  EXPECT_TRUE(named.contains("Menu/UI_MenuMain SettingButton|Text"));
  // What the feed holds now is what was published: the same count of widgets per screen.
  size_t held = 0;
  s->Feed().ForEachScreen([&](std::string_view id) {
    s->Feed().ForEachWidget(id, [&](const WidgetSnapshot&) { ++held; });
  });
  size_t publishedWidgets = 0;
  std::set<std::string> all = recorder->WidgetsSince(0);
  publishedWidgets = all.size();
  EXPECT_EQ(held, publishedWidgets);
}

TEST_F(OfflineFeed, AScreenOpenedAndClosedByPressesAppearsWithItsJournalRecord) {
  size_t from = recorder->published.size();
  ASSERT_TRUE(Click(kMenu, "SettingButton"));
  ASSERT_TRUE(s->Host().gui.IsShown(kSetting));
  ASSERT_EQ(recorder->published.size(), from + 1);
  const Published& open = recorder->published.back();
  EXPECT_EQ(open.opened, std::vector<std::string>{std::string(kSetting)});
  EXPECT_TRUE(open.closed.empty());
  bool journaled = false;
  for (const ScreenRecord& r : open.screens)
    journaled = journaled || (r.op == ScreenOp::Open && r.screenId == kSetting);
  EXPECT_TRUE(journaled);
  // Every widget of the opened screen is in the publish, and only its own (and the menu's that
  // the press changed, if any).
  size_t settingWidgets = 0;
  for (const std::string& w : open.widgets) settingWidgets += w.starts_with(kSetting) ? 1 : 0;
  size_t held = 0;
  s->Feed().ForEachWidget(kSetting, [&](const WidgetSnapshot& w) {
    ++held;
    EXPECT_EQ(w.screen, kSetting);
  });
  EXPECT_GT(held, 1u);
  EXPECT_EQ(settingWidgets, held);

  // The setting screen's close button closes it.
  size_t before = recorder->published.size();
  ASSERT_TRUE(Click(kSetting, "CloseButton")) << s->Host().journal.LogLines().back();
  ASSERT_FALSE(s->Host().gui.IsShown(kSetting));
  ASSERT_EQ(recorder->published.size(), before + 1);
  const Published& close = recorder->published.back();
  EXPECT_EQ(close.closed, std::vector<std::string>{std::string(kSetting)});
  for (const std::string& w : close.widgets) EXPECT_FALSE(w.starts_with(kSetting)) << w;
  s->Feed().ForEachScreen([&](std::string_view id) { EXPECT_NE(id, kSetting); });
}

// Each publish carries the records numbered from where the last one stopped: together they are
// the whole journal once, in order, with no record twice.
TEST_F(OfflineFeed, TheJournalRecordsRideAlongInOrderEachOnce) {
  ASSERT_TRUE(Click(kMenu, "SettingButton"));
  ASSERT_TRUE(Click(kSetting, "CloseButton"));
  EXPECT_FALSE(Click(kMenu, "NoSuchButton"));  // a refusal is a record too
  std::vector<uint64_t> seqs;
  uint64_t expectedFrom = 0;
  for (const Published& p : recorder->published) {
    if (expectedFrom != 0) {
      EXPECT_EQ(p.fromSeq, expectedFrom);
    }
    expectedFrom = p.toSeq;
    for (uint64_t seq : p.seqs) {
      EXPECT_GE(seq, p.fromSeq);
      EXPECT_LT(seq, p.toSeq);
    }
    seqs.insert(seqs.end(), p.seqs.begin(), p.seqs.end());
  }
  std::vector<uint64_t> journal;
  for (const JournalRecord& r : s->Host().journal.Records())
    if (r.seq >= recorder->published.front().fromSeq) journal.push_back(r.seq);
  EXPECT_EQ(seqs, journal);
  const Published& last = recorder->published.back();
  bool refusal = false;
  for (const JournalRecord& r : s->Host().journal.Records())
    if (r.seq >= last.fromSeq && r.seq < last.toSeq) refusal = refusal || r.As<RefusalRecord>();
  EXPECT_TRUE(refusal) << "the refused press's record is in the publish after it";
}

// A publish with nothing new fires nothing and allocates nothing.
TEST_F(OfflineFeed, APublishWithNothingChangedFiresNothingAndAllocatesNothing) {
  s->Publish();
  size_t count = recorder->published.size();
  uint64_t before = alloc::AllocationCount();
  s->Publish();
  s->Publish();
  EXPECT_EQ(alloc::AllocationCount(), before);
  EXPECT_EQ(recorder->published.size(), count);
}

// A widget destroyed below a shown screen is named as removed by its path; a clone is new.
// Widgets are named by path, so the original whose path became "star1[1]" beside its clone is
// removed as "star1" and new as "star1[1]"; the other stars are not named at all.
TEST_F(OfflineFeed, AWidgetAddedAndOneRemovedAreNamedByPathAndTheRestAreNot) {
  size_t from = recorder->published.size();
  gui::Destroy(s->Host().input.Find(kMenu, "Top|Rank|Icon|Stars|star5"));
  gui::Instantiate(s->Host().input.Find(kMenu, "Top|Rank|Icon|Stars|star1"));
  s->Publish();
  ASSERT_EQ(recorder->published.size(), from + 1);
  const Published& p = recorder->published.back();
  EXPECT_EQ(std::set<std::string>(p.removed.begin(), p.removed.end()),
            (std::set<std::string>{"Menu/UI_MenuMain Top|Rank|Icon|Stars|star1",
                                   "Menu/UI_MenuMain Top|Rank|Icon|Stars|star5"}));
  EXPECT_EQ(std::set<std::string>(p.widgets.begin(), p.widgets.end()),
            (std::set<std::string>{"Menu/UI_MenuMain Top|Rank|Icon|Stars|star1[1]",
                                   "Menu/UI_MenuMain Top|Rank|Icon|Stars|star1[2]"}));
  EXPECT_TRUE(p.opened.empty());
  // A value changed in place is the one widget named, with no path made again.
  s->Host().input.Find(kMenu, "Top|Rank|Icon|Stars|star2").SetActive(false);
  s->Publish();
  ASSERT_EQ(recorder->published.size(), from + 2);
  EXPECT_EQ(recorder->published.back().widgets,
            std::vector<std::string>{"Menu/UI_MenuMain Top|Rank|Icon|Stars|star2"});
  EXPECT_FALSE(recorder->published.back().snapshots[0].active);
  EXPECT_TRUE(recorder->published.back().removed.empty());
}

struct PlainCase {
  std::string_view rich;
  std::string_view plain;
};

TEST(PlainText, DropsTheTagsATextRendersAndKeepsEveryOtherAngleBracket) {
  const PlainCase cases[] = {
      {"plain", "plain"},
      {"<color=#FF0000>red</color> and <b>bold</b>", "red and bold"},
      {"<size=20><i>big</i></size>", "big"},
      {"<script>alert(1)</script>", "<script>alert(1)</script>"},
      {"a < b > c", "a < b > c"},
      {"<color=>empty</color>", "<color=>empty"},
      {"</b=1>x", "</b=1>x"},
      {"<b", "<b"},
      {"1<2 and <u>3</u>", "1<2 and 3"},
      {"", ""},
  };
  for (const PlainCase& c : cases) {
    std::string out;
    AppendPlainText(c.rich, out);
    EXPECT_EQ(out, c.plain) << c.rich;
  }
}

}  // namespace
}  // namespace orbit::host
