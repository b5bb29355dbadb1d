#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "AllocationCount.hpp"
#include "orbit/platform/headless/CapturedLog.hpp"
#include "orbit/platform/services/Log.hpp"
#include "orbit/util/LEventDispatcher.hpp"

namespace orbit {
namespace {

// A subscriber that writes "name:value" into the shared trace when called, then runs its
// scripted action (removing, adding, firing...). Hit<N> are distinct functions, so the tests
// can tell "same function, other sender" from "other function".
struct Probe;
struct World {
  CapturedLog log;
  LEventDispatcher d{log};
  std::vector<std::string> trace;
};

struct Probe {
  World* world = nullptr;
  std::string name;
  std::function<void()> action;

  template <int N>
  void Hit(const EventArg& arg, EventKey key) {
    std::string entry = name;
    if (const int* v = arg.Get<int>()) entry += ":" + std::to_string(*v);
    if (!arg.HasValue()) entry += ":none";
    if (key.IsName()) entry += "@" + std::string(key.Name());
    world->trace.push_back(entry);
    if (action) action();
  }
};

constexpr int kMsg = 1023;

struct Case {
  const char* name;
  std::function<void(World&, std::vector<Probe>&)> run;
  std::vector<std::string> trace;
  std::vector<std::string> log;
};

std::vector<Probe> MakeProbes(World& w) {
  std::vector<Probe> probes;
  for (const char* n : {"A", "B", "C", "D"}) probes.push_back(Probe{&w, n, nullptr});
  return probes;
}

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"firing a key never subscribed does nothing",
       [](World& w, std::vector<Probe>&) { w.d.Fire(kMsg, 1); },
       {},
       {}},
      {"persistent subscribers run newest first and get the key",
       [](World& w, std::vector<Probe>& p) {
         w.d.On<&Probe::Hit<0>>("ev", &p[0]);
         w.d.On<&Probe::Hit<0>>("ev", &p[1]);
         w.d.On<&Probe::Hit<0>>("ev", &p[2]);
         w.d.Fire("ev", 7);
       },
       {"C:7@ev", "B:7@ev", "A:7@ev"},
       {}},
      {"a one-shot runs once, after the persistent ones",
       [](World& w, std::vector<Probe>& p) {
         w.d.Once<&Probe::Hit<1>>(kMsg, &p[1]);
         w.d.On<&Probe::Hit<0>>(kMsg, &p[0]);
         w.d.Fire(kMsg, 1);
         w.d.Fire(kMsg, 2);
       },
       {"A:1", "B:1", "A:2"},
       {}},
      {"two pending one-shots both take the first answer, newest first",
       [](World& w, std::vector<Probe>& p) {
         w.d.Once<&Probe::Hit<1>>(kMsg, &p[0]);
         w.d.Once<&Probe::Hit<2>>(kMsg, &p[1]);
         w.d.Fire(kMsg, 1);
         w.d.Fire(kMsg, 2);
       },
       {"B:1", "A:1"},
       {}},
      {"an equal subscription is refused with a log line",
       [](World& w, std::vector<Probe>& p) {
         w.d.On<&Probe::Hit<0>>("ev", &p[0]);
         w.d.On<&Probe::Hit<0>>("ev", &p[0]);
         w.d.Fire("ev", 1);
       },
       {"A:1@ev"},
       {"该函数已被注册！！"}},
      {"an equal one-shot is refused with the key in the log line",
       [](World& w, std::vector<Probe>& p) {
         w.d.Once<&Probe::Hit<0>>(kMsg, &p[0]);
         w.d.Once<&Probe::Hit<0>>(kMsg, &p[0]);
         w.d.Fire(kMsg, 1);
       },
       {"A:1"},
       {"函数 ID:1023已被注册！！"}},
      {"same function, two senders: two subscriptions; Off drops the first subscribed",
       [](World& w, std::vector<Probe>& p) {
         w.d.On<&Probe::Hit<0>>("ev", &p[0]);
         w.d.On<&Probe::Hit<0>>("ev", &p[1]);
         w.d.Fire("ev", 1);
         w.d.Off<&Probe::Hit<0>>("ev", &p[1]);  // the sender is ignored
         w.d.Fire("ev", 2);
       },
       {"B:1@ev", "A:1@ev", "B:2@ev"},
       {}},
      {"Off of a function not subscribed changes nothing and never cancels a one-shot",
       [](World& w, std::vector<Probe>& p) {
         w.d.On<&Probe::Hit<0>>(kMsg, &p[0]);
         w.d.Once<&Probe::Hit<1>>(kMsg, &p[1]);
         w.d.Off<&Probe::Hit<2>>(kMsg, &p[0]);
         w.d.Off<&Probe::Hit<1>>(kMsg, &p[1]);
         w.d.Fire(kMsg, 1);
       },
       {"A:1", "B:1"},
       {}},
      {"a subscriber removing itself mid-walk: the others still run once",
       [](World& w, std::vector<Probe>& p) {
         w.d.On<&Probe::Hit<0>>("ev", &p[0]);
         w.d.On<&Probe::Hit<1>>("ev", &p[1]);
         w.d.On<&Probe::Hit<2>>("ev", &p[2]);
         p[1].action = [&w, &p] { w.d.Off<&Probe::Hit<1>>("ev", &p[1]); };
         w.d.Fire("ev", 1);
         w.d.Fire("ev", 2);
       },
       {"C:1@ev", "B:1@ev", "A:1@ev", "C:2@ev", "A:2@ev"},
       {}},
      {"a subscriber removing one not yet called: that one is skipped",
       [](World& w, std::vector<Probe>& p) {
         w.d.On<&Probe::Hit<0>>("ev", &p[0]);
         w.d.On<&Probe::Hit<1>>("ev", &p[1]);
         w.d.On<&Probe::Hit<2>>("ev", &p[2]);
         p[2].action = [&w, &p] { w.d.Off<&Probe::Hit<0>>("ev", &p[0]); };
         w.d.Fire("ev", 1);
       },
       {"C:1@ev", "B:1@ev"},
       {}},
      {"a subscriber removing one already called: nobody runs twice",
       [](World& w, std::vector<Probe>& p) {
         w.d.On<&Probe::Hit<0>>("ev", &p[0]);
         w.d.On<&Probe::Hit<1>>("ev", &p[1]);
         w.d.On<&Probe::Hit<2>>("ev", &p[2]);
         p[1].action = [&w, &p] { w.d.Off<&Probe::Hit<2>>("ev", &p[2]); };
         w.d.Fire("ev", 1);
         w.d.Fire("ev", 2);
       },
       {"C:1@ev", "B:1@ev", "A:1@ev", "B:2@ev", "A:2@ev"},
       {}},
      {"a subscription added mid-walk waits for the next firing",
       [](World& w, std::vector<Probe>& p) {
         w.d.On<&Probe::Hit<0>>("ev", &p[0]);
         p[0].action = [&w, &p] {
           w.d.On<&Probe::Hit<1>>("ev", &p[1]);
           p[0].action = nullptr;
         };
         w.d.Fire("ev", 1);
         w.d.Fire("ev", 2);
       },
       {"A:1@ev", "B:2@ev", "A:2@ev"},
       {}},
      {"a one-shot added by a persistent subscriber of the key runs in the same firing",
       [](World& w, std::vector<Probe>& p) {
         w.d.On<&Probe::Hit<0>>(kMsg, &p[0]);
         p[0].action = [&w, &p] { w.d.Once<&Probe::Hit<1>>(kMsg, &p[1]); };
         w.d.Fire(kMsg, 1);
       },
       {"A:1", "B:1"},
       {}},
      {"firing again from inside a subscriber runs a nested walk; a one-shot still runs once",
       [](World& w, std::vector<Probe>& p) {
         w.d.On<&Probe::Hit<0>>(kMsg, &p[0]);
         w.d.Once<&Probe::Hit<1>>(kMsg, &p[1]);
         p[1].action = [&w] { w.d.Fire(kMsg, 2); };
         w.d.Fire(kMsg, 1);
       },
       {"A:1", "B:1", "A:2"},
       {}},
      {"a one-shot that subscribes itself again while called waits for the next answer",
       [](World& w, std::vector<Probe>& p) {
         w.d.Once<&Probe::Hit<1>>(kMsg, &p[0]);
         p[0].action = [&w, &p] {
           w.d.Once<&Probe::Hit<1>>(kMsg, &p[0]);
           p[0].action = nullptr;
         };
         w.d.Fire(kMsg, 1);
         w.d.Fire(kMsg, 2);
         w.d.Fire(kMsg, 3);
       },
       {"A:1", "A:2"},
       {}},
      {"numbers and texts are different keys",
       [](World& w, std::vector<Probe>& p) {
         w.d.On<&Probe::Hit<0>>(kMsg, &p[0]);
         w.d.On<&Probe::Hit<1>>("1023", &p[1]);
         w.d.Fire(kMsg, 1);
         w.d.Fire("1023", 2);
       },
       {"A:1", "B:2@1023"},
       {}},
      {"OffExact drops the subscription of that very sender, whichever was subscribed first",
       [](World& w, std::vector<Probe>& p) {
         w.d.On<&Probe::Hit<0>>("ev", &p[0]);
         w.d.On<&Probe::Hit<0>>("ev", &p[1]);
         w.d.OffExact<&Probe::Hit<0>>("ev", &p[1]);
         w.d.OffExact<&Probe::Hit<1>>("ev", &p[0]);  // another function: nothing
         w.d.Fire("ev", 1);
       },
       {"A:1@ev"},
       {}},
      {"OffAll drops every key's persistent and one-shot subscriptions of its owner only",
       [](World& w, std::vector<Probe>& p) {
         w.d.On<&Probe::Hit<0>>("ev", &p[0]);
         w.d.On<&Probe::Hit<0>>("ev", &p[1]);
         w.d.On<&Probe::Hit<1>>(kMsg, &p[1]);
         w.d.Once<&Probe::Hit<2>>(kMsg, &p[1]);
         w.d.Once<&Probe::Hit<2>>(kMsg, &p[2]);
         w.d.OffAll(&p[1]);
         w.d.Fire("ev", 1);
         w.d.Fire(kMsg, 2);
       },
       {"A:1@ev", "C:2"},
       {}},
      {"OffAll from inside a firing: the owner's later entries of that walk are skipped",
       [](World& w, std::vector<Probe>& p) {
         w.d.On<&Probe::Hit<0>>("ev", &p[1]);
         w.d.On<&Probe::Hit<1>>("ev", &p[1]);
         w.d.On<&Probe::Hit<0>>("ev", &p[0]);
         p[0].action = [&w, &p] { w.d.OffAll(&p[1]); };
         w.d.Fire("ev", 1);
         w.d.Fire("ev", 2);
       },
       {"A:1@ev", "A:2@ev"},
       {}},
      {"firing without a value gives an absent value",
       [](World& w, std::vector<Probe>& p) {
         w.d.On<&Probe::Hit<0>>("ev", &p[0]);
         w.d.Fire("ev");
       },
       {"A:none@ev"},
       {}},
  };
  return cases;
}

TEST(LEventDispatcher, CallOrderTable) {
  for (const Case& c : Cases()) {
    World w;
    std::vector<Probe> probes = MakeProbes(w);
    c.run(w, probes);
    EXPECT_EQ(w.trace, c.trace) << c.name;
    EXPECT_EQ(w.log.Lines(), c.log) << c.name;
  }
}

int gFreeCalls = 0;
void FreeSubscriber(const int& v) {
  gFreeCalls += v;
}

TEST(LEventDispatcher, TypedSubscribersGetTheConcreteValueOnly) {
  CapturedLog log;
  LEventDispatcher d(log);
  gFreeCalls = 0;
  d.On<&FreeSubscriber>("ev");
  d.Fire("ev", 5);
  d.Fire("ev", std::string("not an int"));  // another type: not delivered
  d.Fire("ev");
  // A null value is an absent one whatever the type it names: a typed subscriber never gets it.
  EventArg null = EventArg::Erased(nullptr, TypeTagOf<int>());
  EXPECT_FALSE(null.HasValue());
  EXPECT_EQ(null.Type(), nullptr);
  d.Fire("ev", null);
  EXPECT_EQ(gFreeCalls, 5);
  d.Off<&FreeSubscriber>("ev");
  d.Fire("ev", 5);
  EXPECT_EQ(gFreeCalls, 5);
}

TEST(LEventDispatcher, AThrowingSubscriberEndsTheFiringAndLeavesTheListUsable) {
  World w;
  std::vector<Probe> p = MakeProbes(w);
  w.d.On<&Probe::Hit<0>>("ev", &p[0]);
  w.d.On<&Probe::Hit<1>>("ev", &p[1]);
  p[1].action = [&w, &p] {
    w.d.Off<&Probe::Hit<1>>("ev", &p[1]);
    throw std::runtime_error("boom");
  };
  EXPECT_THROW(w.d.Fire("ev", 1), std::runtime_error);
  w.d.Fire("ev", 2);
  EXPECT_EQ(w.trace, (std::vector<std::string>{"B:1@ev", "A:2@ev"}));
  EXPECT_EQ(w.d.CountOn("ev"), 1u);
}

// A base-class method bound through a pointer to a class that holds the base at an offset.
struct Tally {
  int hits = 0;
  void Hit(const int& v) { hits += v; }
};
struct Padding {
  virtual ~Padding() = default;
  int pad = 0;
};
struct TallyScreen : Padding, Tally {};

TEST(LEventDispatcher, ABaseClassMethodGetsItsOwnObjectAndIsFoundByOff) {
  CapturedLog log;
  LEventDispatcher d(log);
  TallyScreen screen;
  d.On<&Tally::Hit>("ev", &screen);
  d.Fire("ev", 3);
  EXPECT_EQ(screen.hits, 3);
  EXPECT_EQ(screen.pad, 0);
  Tally* asBase = &screen;
  d.Off<&Tally::Hit>("ev", asBase);
  EXPECT_EQ(d.CountOn("ev"), 0u);
  d.Fire("ev", 3);
  EXPECT_EQ(screen.hits, 3);
}

// An owner that subscribes a base-class method and a member's method: OffAll(this) finds
// both, whatever address each was bound at.
struct Screen : Padding, Tally {
  Tally badge;
  int alive = 1;
};

TEST(LEventDispatcher, OffAllFindsTheOwnersBasesAndMembersAndLeavesFreeFunctions) {
  CapturedLog log;
  LEventDispatcher d(log);
  gFreeCalls = 0;
  Screen screen;
  Screen other;
  d.On<&Tally::Hit>("ev", static_cast<Tally*>(&screen));
  d.On<&Tally::Hit>("ev", &screen.badge);
  d.On<&Tally::Hit>("ev", &other.badge);
  d.On<&FreeSubscriber>("ev");
  d.OffAll(&screen);
  EXPECT_EQ(d.CountOn("ev"), 2u);
  d.Fire("ev", 4);
  EXPECT_EQ(screen.hits + screen.badge.hits, 0);
  EXPECT_EQ(other.badge.hits, 4);
  EXPECT_EQ(gFreeCalls, 4);
}

// Keys are found through direct indexes for identifiers below 65536 and for the known event
// names, through hash maps otherwise: neighbours across a page edge and keys on either side of
// the direct range must each reach only their own subscriber.
TEST(LEventDispatcher, EveryKindOfKeyReachesOnlyItsOwnSubscribers) {
  World w;
  const std::vector<EventKey> keys = {int64_t{0},
                                      int64_t{255},
                                      int64_t{256},
                                      int64_t{1023},
                                      int64_t{1023 + 256},
                                      int64_t{65535},
                                      int64_t{65536},
                                      int64_t{-1},
                                      std::numeric_limits<int64_t>::max(),
                                      std::numeric_limits<int64_t>::min(),
                                      "UIShop_OpenOrClose",
                                      "UIPlayerAttr_OpenOrClose",
                                      "not a known event",
                                      "",
                                      "0"};
  std::vector<Probe> probes;
  for (size_t i = 0; i < keys.size(); ++i) probes.push_back(Probe{&w, std::to_string(i), nullptr});
  for (size_t i = 0; i < keys.size(); ++i) w.d.On<&Probe::Hit<0>>(keys[i], &probes[i]);
  for (size_t i = 0; i < keys.size(); ++i) {
    w.trace.clear();
    w.d.Fire(keys[i], 1);
    std::string expected = std::to_string(i) + ":1";
    if (keys[i].IsName()) expected += "@" + std::string(keys[i].Name());
    EXPECT_EQ(w.trace, std::vector<std::string>{expected}) << "key " << i;
    EXPECT_EQ(w.d.CountOn(keys[i]), 1u) << "key " << i;
  }
  EXPECT_EQ(w.d.CountOn(int64_t{257}), 0u);
  EXPECT_EQ(w.d.CountOn("UIShop_OpenOrClose_"), 0u);
}

// A known name written as a literal is interned while compiling; the same name built at run
// time must be the same key, and a name outside the set is found by its text.
TEST(LEventDispatcher, ANameBuiltAtRunTimeIsTheSameKeyAsItsLiteral) {
  static_assert(EventKey("EVENT_DIAMOND_CHANGED").NameIndex() == 1);
  static_assert(EventKey("not a known event").NameIndex() == -1);
  static_assert(EventKey(int64_t{1}).NameIndex() == -1 && !EventKey(int64_t{1}).IsName());
  static_assert(EventKey(std::string_view{}).IsName() &&
                EventKey(std::string_view{}).Name().empty());
  for (std::string_view known : kEventNames) EXPECT_GE(EventKey(known).NameIndex(), 0) << known;

  World w;
  std::vector<Probe> p = MakeProbes(w);
  w.d.On<&Probe::Hit<0>>("EVENT_DIAMOND_CHANGED", &p[0]);
  std::string built = std::string("EVENT_DIAMOND") + "_CHANGED";
  w.d.On<&Probe::Hit<1>>(std::string_view(built), &p[1]);
  std::string other = std::string("custom") + "_event";
  w.d.On<&Probe::Hit<0>>(std::string_view(other), &p[2]);
  w.d.Fire(std::string_view(built), 1);
  w.d.Fire("custom_event", 2);
  const char* pointer = "EVENT_DIAMOND_CHANGED";
  w.d.Off<&Probe::Hit<0>>(pointer, &p[0]);
  w.d.Fire("EVENT_DIAMOND_CHANGED", 3);
  EXPECT_EQ(w.trace,
            (std::vector<std::string>{"B:1@EVENT_DIAMOND_CHANGED", "A:1@EVENT_DIAMOND_CHANGED",
                                      "C:2@custom_event", "B:3@EVENT_DIAMOND_CHANGED"}));
}

// A held subscriber list is the key's own: subscriptions made after it was taken are reached,
// removals are honoured, and it stays valid while many other keys are added.
TEST(LEventDispatcher, HeldSubscribersFollowTheKeyAndStayValid) {
  World w;
  std::vector<Probe> p = MakeProbes(w);
  LEventDispatcher::Subscribers held = w.d.SubscribersOf(kMsg);
  LEventDispatcher::Subscribers named = w.d.SubscribersOf("some event");
  EXPECT_EQ(w.d.CountOn(kMsg), 0u);
  w.d.On<&Probe::Hit<0>>(kMsg, &p[0]);
  w.d.On<&Probe::Hit<0>>("some event", &p[2]);
  for (int64_t k = 0; k < 3000; ++k) w.d.On<&Probe::Hit<1>>(100000 + k, &p[3]);
  for (int k = 0; k < 300; ++k) {
    std::string name = "event " + std::to_string(k);
    w.d.On<&Probe::Hit<1>>(std::string_view(name), &p[3]);
  }
  w.d.Once<&Probe::Hit<1>>(kMsg, &p[1]);
  int one = 1, two = 2;
  w.d.Fire(held, EventArg::Of(one));
  w.d.Fire(held, EventArg::Of(two));
  w.d.Fire(named, EventArg::Of(one));
  w.d.OffAll(&p[0]);
  w.d.Fire(held, EventArg::Of(two));
  EXPECT_EQ(w.trace, (std::vector<std::string>{"A:1", "B:1", "A:2", "C:1@some event"}));
}

struct Counter {
  int calls = 0;
  void OnRecord(const std::vector<int>& record) { calls += static_cast<int>(record.size()); }
};

TEST(LEventDispatcher, FiringNeitherCopiesTheRecordNorAllocates) {
  CapturedLog log;
  LEventDispatcher d(log);
  Counter a, b, c;
  d.On<&Counter::OnRecord>(kMsg, &a);
  d.On<&Counter::OnRecord>(kMsg, &b);
  d.On<&Counter::OnRecord>("named", &c);
  const std::vector<int> record(100, 1);
  d.Fire(kMsg, record);  // warm
  uint64_t allocationsBefore = alloc::AllocationCount();
  for (int i = 0; i < 10; ++i) {
    d.Fire(kMsg, record);
    d.Fire("named", record);
  }
  EXPECT_EQ(alloc::AllocationCount() - allocationsBefore, 0u);
  EXPECT_EQ(a.calls, 1100);
  EXPECT_EQ(c.calls, 1000);
}

}  // namespace
}  // namespace orbit
