#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TestRuntime.hpp"
#include "orbit/host/EventJournal.hpp"
#include "orbit/host/HostSession.hpp"
#include "orbit/platform/headless/CapturedLog.hpp"
#include "orbit/protocol/LoginMessages.hpp"
#include "orbit/util/LEventDispatcher.hpp"

namespace orbit::host {
namespace {

using testing::EncodeToBytes;

// An offline session driven as the shell drives it: a message or a press, then Settle.
struct OfflineSession : ::testing::Test {
  OfflineSession() {
    std::string error;
    EXPECT_TRUE(session.Start(error)) << error;
  }
  template <class T>
  void Inject(MsgEnum id, const T& record) {
    session.Inject(Channel::Game, ToWire(id), EncodeToBytes(record));
    session.Settle();
  }
  void Player(uint32_t diamonds, uint16_t level) {
    L2CSendAvatarInfo info;
    info.AvatarInfo.uiPlayerId = 4242;
    info.AvatarInfo.szPlayerName = "Tester";
    info.AvatarInfo.uiDiamond = diamonds;
    info.AvatarInfo.uiGoldCoin = 1000;
    info.AvatarInfo.uiPlayerLevel = level;
    Inject(MsgEnum::LOGIN_SEND_CLIENT_AVATAR_INFO, info);
  }
  bool Click(std::string_view screen, std::string_view path) {
    bool done = session.Host().input.Click(screen, path);
    session.Settle();
    return done;
  }
  HostJournal& Journal() { return session.Host().journal; }
  // The number of the first record of type T from `from` on that `match` accepts.
  template <class T, class F>
  std::optional<uint64_t> First(F match, uint64_t from = 0) {
    std::optional<uint64_t> found;
    Journal().ForEachSince<T>(from, [&](const T& record, uint64_t seq) {
      if (!found && match(record)) found = seq;
    });
    return found;
  }
  std::optional<uint64_t> Message(MessageDirection direction, MsgEnum id, uint64_t from = 0) {
    return First<MessageRecord>(
        [&](const MessageRecord& m) { return m.direction == direction && m.id == ToWire(id); },
        from);
  }
  std::optional<uint64_t> Notice(std::string_view text, uint64_t from = 0) {
    return First<NoticeRecord>([&](const NoticeRecord& n) { return n.text == text; }, from);
  }

  HostSession session{SessionOptions{}, std::make_unique<OfflineLink>("offline")};
};

// The skin details of the second missile, bought from: the purchase goes out, the server
// refuses it, and the refusal's notice follows, each after the one before.
TEST_F(OfflineSession, AServerRefusedPurchaseIsJournaledAsItHappenedRequestAnswerNotice) {
  Player(500, 5);
  ASSERT_TRUE(Click("Menu/UI_MenuMain", "SkinButton"));
  ASSERT_TRUE(Click("Menu/UI_Skin", "Tab2"));
  ASSERT_TRUE(Click("Menu/UI_Skin", "List|Viewport|Content|Item[2]"));
  uint64_t pressed = Journal().NextSeq();
  ASSERT_TRUE(Click("Menu/UI_SkinAttr", "BuyBtn"));
  L2CAckHandleShopResult refused;
  refused.result = 3;
  Inject(MsgEnum::LOGIN_ACK_CLIENT_HANDLE_SHOP_RESULT, refused);

  std::optional<uint64_t> request =
      Message(MessageDirection::Out, MsgEnum::CLIENT_REQUEST_LOGIN_HANDLE_SHOP, pressed);
  std::optional<uint64_t> answer =
      Message(MessageDirection::In, MsgEnum::LOGIN_ACK_CLIENT_HANDLE_SHOP_RESULT, pressed);
  std::optional<uint64_t> notice = Notice("Not enough currency", pressed);
  ASSERT_TRUE(request && answer && notice);
  EXPECT_LT(*request, *answer);
  EXPECT_LT(*answer, *notice);
  // The purchase's record points at its bytes in the traffic history.
  const MessageRecord* sent = nullptr;
  for (const JournalRecord& record : Journal().Records()) {
    if (record.seq == *request) sent = record.As<MessageRecord>();
  }
  ASSERT_NE(sent, nullptr);
  const TrafficHistory& traffic = session.Traffic();
  size_t at = traffic.IndexOf(sent->traffic);
  ASSERT_LT(at, traffic.Size());
  EXPECT_EQ(traffic[at].id, sent->id);
  EXPECT_EQ(traffic[at].body.size(), sent->size);
}

// Without the diamonds, the same press asks the player to get some: a dialog and no request.
TEST_F(OfflineSession, APurchaseRefusedOnTheClientShowsItsDialogAndSendsNothing) {
  Player(0, 5);
  ASSERT_TRUE(Click("Menu/UI_MenuMain", "SkinButton"));
  ASSERT_TRUE(Click("Menu/UI_Skin", "Tab2"));
  ASSERT_TRUE(Click("Menu/UI_Skin", "List|Viewport|Content|Item[2]"));
  uint64_t pressed = Journal().NextSeq();
  ASSERT_TRUE(Click("Menu/UI_SkinAttr", "BuyBtn"));
  EXPECT_TRUE(
      First<DialogRecord>([](const DialogRecord& d) { return !d.content.empty(); }, pressed));
  EXPECT_FALSE(Message(MessageDirection::Out, MsgEnum::CLIENT_REQUEST_LOGIN_HANDLE_SHOP, pressed));
}

// Each refusal carries the simulator's typed reason, and the log shows it as the shell does.
TEST_F(OfflineSession, ARefusedActionIsJournaledWithTheSimulatorsReason) {
  Player(500, 5);
  ASSERT_TRUE(Click("Menu/UI_MenuMain", "SkinButton"));
  ASSERT_TRUE(Click("Menu/UI_Skin", "Tab2"));
  ASSERT_TRUE(Click("Menu/UI_Skin", "List|Viewport|Content|Item[2]"));
  InputSimulator& input = session.Host().input;
  struct Case {
    std::function<bool()> act;
    InputRefusal reason;
    std::string line;
  };
  const Case cases[] = {
      {[&] { return input.Click("Menu/UI_SkinAttr", "NoSuchButton"); }, InputRefusal::NotFound,
       "input: Menu/UI_SkinAttr NoSuchButton not found"},
      {[&] { return input.Click("Menu/UI_SkinAttr", "EquipBtn"); }, InputRefusal::Hidden,
       "input: Menu/UI_SkinAttr EquipBtn is hidden"},
      {[&] { return input.Click("Menu/UI_SkinAttr", "Name"); }, InputRefusal::NoComponent,
       "input: Menu/UI_SkinAttr Name has no Button"},
      {[&] { return input.Type("Menu/UI_SkinAttr", "BuyBtn", "x"); }, InputRefusal::NoComponent,
       "input: Menu/UI_SkinAttr BuyBtn has no InputField"},
      {[&] { return input.ConfirmDialog(); }, InputRefusal::NoDialog, "input: no dialog is open"},
  };
  for (const Case& c : cases) {
    uint64_t from = Journal().NextSeq();
    EXPECT_FALSE(c.act()) << c.line;
    std::vector<RefusalRecord> refusals;
    Journal().ForEachSince<RefusalRecord>(
        from, [&](const RefusalRecord& r, uint64_t) { refusals.push_back(r); });
    ASSERT_EQ(refusals.size(), 1u) << c.line;
    EXPECT_EQ(refusals[0].reason, c.reason) << c.line;
    EXPECT_EQ(session.Host().log.Lines().back(), c.line);
    EXPECT_EQ("input: " + refusals[0].Text(), c.line);
  }
}

// The named events the client fires reach the journal with their values, in order with the
// rest; the message path's firings are the messages' own records, not events.
TEST_F(OfflineSession, AnEventFiredByNameIsJournaledWithItsValue) {
  Player(500, 5);
  uint64_t from = Journal().NextSeq();
  // uiType 6: the diamonds.
  Inject(MsgEnum::LOGIN_NOTIFY_CLIENT_AVATAR_INFO, L2CUpdateAvatarInfo{6, 321});
  std::optional<EventValue> diamonds;
  std::optional<uint64_t> at;
  Journal().ForEachSince<EventRecord>(from, [&](const EventRecord& e, uint64_t seq) {
    if (e.name == "EVENT_DIAMOND_CHANGED" && !at) {
      diamonds = e.value;
      at = seq;
    }
  });
  ASSERT_TRUE(at) << "no EVENT_DIAMOND_CHANGED";
  EXPECT_EQ(*diamonds, EventValue(int64_t{321}));
  std::optional<uint64_t> message =
      Message(MessageDirection::In, MsgEnum::LOGIN_NOTIFY_CLIENT_AVATAR_INFO, from);
  ASSERT_TRUE(message);
  EXPECT_LT(*message, *at);  // the message, then what it caused

  // A flag, nothing, and a name of no known list, fired by the client's dispatcher.
  from = Journal().NextSeq();
  LEventDispatcher& dispatcher = session.Client().dispatcher;
  dispatcher.Fire("UIShop_OpenOrClose", true);
  dispatcher.Fire("Test_Nothing");
  dispatcher.Fire("Test_Text", std::string("hello"));
  dispatcher.Fire(EventKey(int64_t{31337}), 5);  // a number key: not an event by name
  std::vector<std::string> seen;
  Journal().ForEachSince<EventRecord>(from, [&](const EventRecord& e, uint64_t) {
    seen.push_back(e.name + "=" + ValueText(e.value));
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"UIShop_OpenOrClose=true", "Test_Nothing=none",
                                            "Test_Text=hello"}));
}

// A language switch starts a new host and client; the new journal numbers on from the old.
TEST_F(OfflineSession, ARestartedHostsJournalNumbersOnFromTheLast) {
  uint64_t before = Journal().NextSeq();
  session.Host().language.GameQuit();
  session.Settle();
  ASSERT_EQ(session.Boots(), 2u);
  ASSERT_FALSE(Journal().Records().empty());
  EXPECT_GE(Journal().Records().front().seq, before);
}

// Clearing one view forgets its records only; the numbers never go back.
TEST(HostJournalViews, ClearingTheTextJournalKeepsTheLogAndTheOtherKinds) {
  HostJournal journal;
  CapturedLog log(journal);
  journal.Call("A.Call", {"1"});
  log.Print("a line");
  journal.Add(EventRecord{"E", true});
  journal.Add(RefusalRecord{"S", "P", InputRefusal::Hidden, {}});
  journal.Clear();
  EXPECT_TRUE(journal.Lines().empty());
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"a line", "input: S P is hidden"}));
  ASSERT_EQ(journal.Records().size(), 3u);
  EXPECT_EQ(journal.Records().front().seq, 2u);
  log.Clear();
  EXPECT_TRUE(log.Lines().empty());
  ASSERT_EQ(journal.Records().size(), 1u);
  EXPECT_NE(journal.Records().front().As<EventRecord>(), nullptr);
  EXPECT_EQ(journal.Add(LogRecord{"next"}), 5u);
}

TEST(EventJournalValue, EachTypeAsTheJournalKeepsIt) {
  struct Other {};
  Other other;
  float half = 0.5f;
  uint64_t big = 1ull << 40;
  EXPECT_EQ(EventJournal::ValueOf(EventArg{}), EventValue{});
  EXPECT_EQ(EventJournal::ValueOf(EventArg::Of(half)), EventValue(0.5));
  EXPECT_EQ(EventJournal::ValueOf(EventArg::Of(big)), EventValue(int64_t{1} << 40));
  EXPECT_EQ(EventJournal::ValueOf(EventArg::Of(other)), EventValue(OtherValue{}));
}

// A sample run's text journal is line for line what the host journaled before the records.
TEST_F(OfflineSession, TheTextJournalOfASampleRunIsUnchanged) {
  Player(500, 0);
  L2CAckHandleShopResult refused;
  refused.result = 3;
  Inject(MsgEnum::LOGIN_ACK_CLIENT_HANDLE_SHOP_RESULT, refused);
  ASSERT_TRUE(Click("Menu/UI_MenuMain", "Top|Head"));
  ASSERT_TRUE(Click("Menu/UI_Account", "Toggles|AttrToggle"));
  ASSERT_TRUE(Click("Menu/UI_Account", "Attr|Skin"));
  ASSERT_TRUE(Click("Menu/UI_Account", "CloseButton"));
  ASSERT_TRUE(Click("Menu/UI_MenuMain", "SettingButton"));
  ASSERT_TRUE(Click("Menu/UI_GameSetting", "BGMToggle"));
  ASSERT_TRUE(session.Host().input.SetSlider("Menu/UI_GameSetting", "DragSpeedSlider", 0.75f));
  session.Settle();
  ASSERT_TRUE(Click("Menu/UI_GameSetting", "CloseButton"));
  const std::vector<std::string> before = {
      "SampleDebuger.LogGreen(GameStart)",
      "UGuiManager.Open(Menu/UI_MenuMain)",
      "UGuiManager.SetScriptSpriteAsync(Icon, Assets/ABRes/UI/Common/Texture/rank, rank_small_1)",
      "UGuiManager.SetScriptSpriteAsync(star1, Assets/ABRes/UI/Common/Texture/rank, "
      "rank_star_bright)",
      "UGuiManager.SetScriptSpriteAsync(star2, Assets/ABRes/UI/Common/Texture/rank, "
      "rank_star_dark)",
      "UGuiManager.SetScriptSpriteAsync(star3, Assets/ABRes/UI/Common/Texture/rank, "
      "rank_star_dark)",
      "UGuiManager.SetScriptSpriteAsync(star4, Assets/ABRes/UI/Common/Texture/rank, "
      "rank_star_dark)",
      "UGuiManager.SetScriptSpriteAsync(star5, Assets/ABRes/UI/Common/Texture/rank, "
      "rank_star_dark)",
      "PlayerModel.Player.GuideID = 0",
      "PlayerModel.Player.InitPlayerData()",
      "EventDispatcher.Emit(MainPlayer_DataLoaded, none)",
      "FloatTextMgr.NewText(Not enough currency, 20, #FFFFFF)",
      "UGuiManager.Open(Menu/UI_Account)",
      "UGuiManager.SetScriptSpriteAsync(RankIcon, Assets/ABRes/UI/Common/Texture/rank, rank_1)",
      "UGuiManager.SetScriptSpriteAsync(Star1, Assets/ABRes/UI/Common/Texture/rank, "
      "rank_star_bright)",
      "UGuiManager.Open(Menu/UI_SkinAttr)",
      "UGuiManager.DestroyChildren(Holder)",
      "UGuiManager.Close(Menu/UI_Account)",
      "UGuiManager.Open(Menu/UI_GameSetting)",
      "ClientConfig.IsMusicOn = false",
      "ClientConfig.ScreenDragSpeed = 0.75",
      "UGuiManager.Close(Menu/UI_GameSetting)",
      "ClientConfig.Save()",
      "EventDispatcher.Emit(GameSettingChanged, none)",
  };
  EXPECT_EQ(Journal().Lines(), before);
  // The view is the records': each line is its record's text, in the records' order.
  std::vector<std::string> rendered;
  for (const JournalRecord& record : Journal().Records()) {
    if (InTextJournal(record.body)) rendered.push_back(RecordText(record.body));
  }
  EXPECT_EQ(rendered, before);
}

}  // namespace
}  // namespace orbit::host
