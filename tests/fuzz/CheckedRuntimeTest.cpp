// The fuzz harness's bounds: what screens legitimately draw passes, and each check still ends
// the run on the fault it is for. A fault is made on purpose by a listener that runs inside the
// dispatch of a heartbeat answer (a 2-byte body), as a manager's handler would.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCap.hpp"
#include "CheckedRuntime.hpp"
#include "orbit/platform/gui/Scene.hpp"

namespace orbit {
namespace {

using fuzz::CheckedRuntime;

constexpr uint16_t kHeartbeat = ToWire(MsgEnum::LOGIN_ACK_CLIENT_HEART_BEAT);
const std::vector<uint8_t> kBody = {0, 0};

// Every screen a message may open or redraw.
const char* const kScreens[] = {
    "Common/UI_TipsDesc",     "Menu/UI_MenuMain",      "Menu/UI_RankingList",
    "Menu/UI_Rank_up",        "Menu/UI_PlayerHead",    "Menu/UI_OccupyDisplay",
    "Menu/UI_Social",         "Menu/UI_Notice",        "Menu/UI_QQGroup",
    "Menu/UI_GameSetting",    "Menu/UI_OthersAccount", "Menu/UI_PlayerRelationData",
    "Menu/UI_LanguageSwitch", "Menu/UI_Chat",          "Battle/UI_VersusGameResult",
    "Menu/UI_Account",        "Menu/UI_SkinReset",     "Menu/UI_SkinAttr",
    "Menu/UI_Skin",           "Menu/UI_Guide",         "Menu/UI_Share",
    "Menu/UI_Expression",     "Menu/UI_Recharge",      "Battle/UI_SelfAssiMilate"};

// Runs `action` inside the dispatch of every heartbeat answer, until it goes.
template <class F>
struct OnHeartbeat {
  void operator()() { action(); }
  F action;
  Subscription subscription;
};

template <class F>
std::unique_ptr<OnHeartbeat<F>> Subscribe(CheckedRuntime& checked, F action) {
  auto listener = std::make_unique<OnHeartbeat<F>>(OnHeartbeat<F>{std::move(action), {}});
  listener->subscription = checked.Get().dispatcher.On(kHeartbeat, Delegate::Of(listener.get()));
  return listener;
}

// One screen per message, the whole set opened twice over and redrawn: a tree built in one
// message is justified by what it draws, and kept trees are state the screens may hold.
TEST(FuzzBounds, ScreensOpenedAndRedrawnByMessagesPass) {
  CheckedRuntime checked;
  size_t next = 0;
  auto opener = Subscribe(checked, [&] {
    UIManager& ui = checked.Get().ui;
    const char* id = kScreens[next++ % std::size(kScreens)];
    ui.Open(id);
    if (next % 3 == 0) ui.Close(id);
  });
  for (size_t i = 0; i < 2 * std::size(kScreens); ++i) checked.Dispatch(kHeartbeat, kBody);
  EXPECT_GT(checked.Host().gui.GetScene().LiveObjects(), 1000u);
}

// What the fuzzer (or a test) allocates between messages is not the client's state.
TEST(FuzzBounds, WhatIsAllocatedBetweenMessagesIsNotTheClients) {
  CheckedRuntime checked;
  std::vector<std::unique_ptr<char[]>> corpus;
  for (int i = 0; i < 64; ++i) {
    corpus.push_back(std::make_unique<char[]>(16 * 1024));
    checked.Dispatch(kHeartbeat, kBody);
  }
  EXPECT_GT(fuzz::LiveHeapBytes(), 64u * 16 * 1024);
}

using FuzzBoundsDeathTest = ::testing::Test;

// The unlock list that grew on every level rise grew the state by about 11 bytes per body
// byte; a listener that keeps 12 per body byte (24 for each 2-byte answer) must be caught.
TEST_F(FuzzBoundsDeathTest, StateGrowingFasterThanTheBodiesEndsTheRun) {
  EXPECT_DEATH(
      {
        CheckedRuntime checked;
        std::vector<std::string> kept;
        auto leak = Subscribe(checked, [&] { kept.emplace_back(24, 'x'); });
        for (int i = 0; i < 100000; ++i) checked.Dispatch(kHeartbeat, kBody);
      },
      "state grew beyond what the bodies received justify");
}

TEST_F(FuzzBoundsDeathTest, AnAllocationBeyondTheBodyEndsTheRun) {
  EXPECT_DEATH(
      {
        CheckedRuntime checked;
        std::vector<uint8_t> sink;
        auto big = Subscribe(checked, [&] {
          sink.resize(64 * 1024);
          sink = {};
        });
        checked.Dispatch(kHeartbeat, kBody);
      },
      "exceeds the cap of [0-9]+ bytes for this body");
}

TEST_F(FuzzBoundsDeathTest, AnAbsurdAllocationEndsTheRunAtOnce) {
  EXPECT_DEATH(
      {
        CheckedRuntime checked;
        std::vector<uint8_t> sink;
        auto huge = Subscribe(checked, [&] { sink.resize(CheckedRuntime::kHardCap + 1); });
        checked.Dispatch(kHeartbeat, kBody);
      },
      "exceeds the hard cap");
}

// A redraw that keeps the rows it should replace: 64 objects more on every message.
TEST_F(FuzzBoundsDeathTest, ScreenObjectsGrowingWithoutBoundEndTheRun) {
  EXPECT_DEATH(
      {
        CheckedRuntime checked;
        gui::Scene& scene = checked.Host().gui.GetScene();
        auto rows = Subscribe(checked, [&] {
          for (int i = 0; i < 64; ++i) scene.Create("Row");
        });
        for (int i = 0; i < 100000; ++i) checked.Dispatch(kHeartbeat, kBody);
      },
      "screen objects grew beyond what the bodies received justify");
}

}  // namespace
}  // namespace orbit
