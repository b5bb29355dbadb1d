/*
 * Checks the order and lifetime rules of the event dispatcher: who runs on a firing, in what
 * order, and what happens when the subscriptions change in the middle of one. Many of the rules
 * sit in a table whose cases run against a fresh World and fresh probes, after which the recorded
 * trace and the log are compared. A probe writes to the World's trace and may then run an action
 * that subscribes, removes or fires again while the dispatcher is still walking. The tests after
 * the table cover typed delivery, exceptions, base-class methods, ownership through Subscription
 * and Subscriptions, held lists and allocations.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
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
// The table's subscriptions are held by the world (`On`); a case that ends one by itself
// keeps it in a Subscription of its own.
struct Probe;
// Member order matters: d is built on log, and held comes last so that it is destroyed first,
// ending its subscriptions while the dispatcher still exists.
struct World {
  CapturedLog log;
  LEventDispatcher d{log};
  std::vector<std::string> trace;
  Subscriptions held;

  template <auto Method, class C>
  void On(EventKey key, C* sender) {
    // The returned Subscription has to be kept, since letting it go would end the entry at once. A
    // refused duplicate comes back empty and adds nothing to the holder.
    held.Add(d.On<Method>(key, sender));
  }
};

struct Probe {
  World* world = nullptr;
  std::string name;
  std::function<void()> action;

  template <int N>
  void Hit(const EventArg& arg, EventKey key) {
    // Builds entries such as C:7@ev for a named key, A:1 for a number key and A:none@ev for a
    // firing without a value. A value of a type other than int leaves just the name and the key.
    std::string entry = name;
    if (const int* v = arg.Get<int>()) entry += ":" + std::to_string(*v);
    if (!arg.HasValue()) entry += ":none";
    if (key.IsName()) entry += "@" + std::string(key.Name());
    world->trace.push_back(entry);
    // Runs after the entry is stored, so what a nested firing records comes later in the trace.
    if (action) action();
  }
};

constexpr int kMsg = 1023;

// Both expected lists are compared in full, so an empty log also demands that nothing was logged.
struct Case {
  const char* name;
  std::function<void(World&, std::vector<Probe>&)> run;
  std::vector<std::string> trace;
  std::vector<std::string> log;
};

// Subscriptions take the addresses of these elements, so the vector must not grow once a case has
// subscribed one.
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
         w.On<&Probe::Hit<0>>("ev", &p[0]);
         w.On<&Probe::Hit<0>>("ev", &p[1]);
         w.On<&Probe::Hit<0>>("ev", &p[2]);
         w.d.Fire("ev", 7);
       },
       {"C:7@ev", "B:7@ev", "A:7@ev"},
       {}},
      {"a one-shot runs once, after the persistent ones",
       [](World& w, std::vector<Probe>& p) {
         // Subscribed first yet called second: the kind of subscription puts it last, not its age.
         // The firing with 2 finds it used up.
         w.d.Once<&Probe::Hit<1>>(kMsg, &p[1]);
         w.On<&Probe::Hit<0>>(kMsg, &p[0]);
         w.d.Fire(kMsg, 1);
         w.d.Fire(kMsg, 2);
       },
       {"A:1", "B:1", "A:2"},
       {}},
      {"two pending one-shots both take the first answer, newest first",
       [](World& w, std::vector<Probe>& p) {
         w.d.Once<&Probe::Hit<1>>(kMsg, &p[0]);
         w.d.Once<&Probe::Hit<2>>(kMsg, &p[1]);
         // This firing uses up both, so the next one reaches nobody.
         w.d.Fire(kMsg, 1);
         w.d.Fire(kMsg, 2);
       },
       {"B:1", "A:1"},
       {}},
      {"an equal subscription is refused with a log line",
       [](World& w, std::vector<Probe>& p) {
         w.On<&Probe::Hit<0>>("ev", &p[0]);
         // Key, function and sender all match, which is what makes it equal. Another sender would
         // be accepted, as a later case shows.
         w.On<&Probe::Hit<0>>("ev", &p[0]);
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
         w.On<&Probe::Hit<0>>("ev", &p[0]);
         w.On<&Probe::Hit<0>>("ev", &p[1]);
         w.d.Fire("ev", 1);
         // Asks with B's address, yet A's entry goes, being the older one with this function. The
         // second firing therefore gives just B:2.
         w.d.Off<&Probe::Hit<0>>("ev", &p[1]);  // the sender is ignored
         w.d.Fire("ev", 2);
       },
       {"B:1@ev", "A:1@ev", "B:2@ev"},
       {}},
      {"Off of a function not subscribed changes nothing and never cancels a one-shot",
       [](World& w, std::vector<Probe>& p) {
         w.On<&Probe::Hit<0>>(kMsg, &p[0]);
         w.d.Once<&Probe::Hit<1>>(kMsg, &p[1]);
         // Hit<2> was never subscribed and Hit<1> only as a one-shot, where Off does not look, so
         // both probes still run.
         w.d.Off<&Probe::Hit<2>>(kMsg, &p[0]);
         w.d.Off<&Probe::Hit<1>>(kMsg, &p[1]);
         w.d.Fire(kMsg, 1);
       },
       {"A:1", "B:1"},
       {}},
      {"a subscriber removing itself mid-walk: the others still run once",
       [](World& w, std::vector<Probe>& p) {
         w.On<&Probe::Hit<0>>("ev", &p[0]);
         w.On<&Probe::Hit<1>>("ev", &p[1]);
         w.On<&Probe::Hit<2>>("ev", &p[2]);
         // The walk goes C, B, A, and B's entry goes while it is the current one. A walk that lost
         // its place here would skip A or call a probe twice.
         p[1].action = [&w, &p] { w.d.Off<&Probe::Hit<1>>("ev", &p[1]); };
         w.d.Fire("ev", 1);
         w.d.Fire("ev", 2);
       },
       {"C:1@ev", "B:1@ev", "A:1@ev", "C:2@ev", "A:2@ev"},
       {}},
      {"a subscriber removing one not yet called: that one is skipped",
       [](World& w, std::vector<Probe>& p) {
         w.On<&Probe::Hit<0>>("ev", &p[0]);
         w.On<&Probe::Hit<1>>("ev", &p[1]);
         w.On<&Probe::Hit<2>>("ev", &p[2]);
         // C is the newest and runs first, so A is gone before the walk gets to it.
         p[2].action = [&w, &p] { w.d.Off<&Probe::Hit<0>>("ev", &p[0]); };
         w.d.Fire("ev", 1);
       },
       {"C:1@ev", "B:1@ev"},
       {}},
      {"a subscriber removing one already called: nobody runs twice",
       [](World& w, std::vector<Probe>& p) {
         w.On<&Probe::Hit<0>>("ev", &p[0]);
         w.On<&Probe::Hit<1>>("ev", &p[1]);
         w.On<&Probe::Hit<2>>("ev", &p[2]);
         // C has already run when B removes it. The removal must not shift the walk's position, or
         // B could run again or A be left out.
         p[1].action = [&w, &p] { w.d.Off<&Probe::Hit<2>>("ev", &p[2]); };
         w.d.Fire("ev", 1);
         w.d.Fire("ev", 2);
       },
       {"C:1@ev", "B:1@ev", "A:1@ev", "B:2@ev", "A:2@ev"},
       {}},
      {"a subscription added mid-walk waits for the next firing",
       [](World& w, std::vector<Probe>& p) {
         w.On<&Probe::Hit<0>>("ev", &p[0]);
         // B becomes the newest entry while A is running, so it misses value 1 but goes ahead of A
         // for value 2.
         p[0].action = [&w, &p] {
           w.On<&Probe::Hit<1>>("ev", &p[1]);
           // Without this the second firing would try to subscribe B again and log a refused
           // duplicate.
           p[0].action = nullptr;
         };
         w.d.Fire("ev", 1);
         w.d.Fire("ev", 2);
       },
       {"A:1@ev", "B:2@ev", "A:2@ev"},
       {}},
      {"a one-shot added by a persistent subscriber of the key runs in the same firing",
       [](World& w, std::vector<Probe>& p) {
         w.On<&Probe::Hit<0>>(kMsg, &p[0]);
         // One-shots are taken up after the persistent walk, so one added during that walk is
         // still in time for value 1.
         p[0].action = [&w, &p] { w.d.Once<&Probe::Hit<1>>(kMsg, &p[1]); };
         w.d.Fire(kMsg, 1);
       },
       {"A:1", "B:1"},
       {}},
      {"firing again from inside a subscriber runs a nested walk; a one-shot still runs once",
       [](World& w, std::vector<Probe>& p) {
         w.On<&Probe::Hit<0>>(kMsg, &p[0]);
         w.d.Once<&Probe::Hit<1>>(kMsg, &p[1]);
         // B is taken off the list before it is called, so the nested firing finds just A. Were it
         // still listed, B would fire itself without end.
         p[1].action = [&w] { w.d.Fire(kMsg, 2); };
         w.d.Fire(kMsg, 1);
       },
       {"A:1", "B:1", "A:2"},
       {}},
      {"a one-shot that subscribes itself again while called waits for the next answer",
       [](World& w, std::vector<Probe>& p) {
         w.d.Once<&Probe::Hit<1>>(kMsg, &p[0]);
         p[0].action = [&w, &p] {
           // The old entry is already gone while the function runs, so this one is not refused as
           // a duplicate. It takes value 2, and value 3 finds nobody.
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
         w.On<&Probe::Hit<0>>(kMsg, &p[0]);
         // The same digits as kMsg, but as text. B's trace entry ends in @1023 because its key is
         // a name.
         w.On<&Probe::Hit<1>>("1023", &p[1]);
         w.d.Fire(kMsg, 1);
         w.d.Fire("1023", 2);
       },
       {"A:1", "B:2@1023"},
       {}},
      {"a subscription that ends drops its own entry only, not its sender's others",
       [](World& w, std::vector<Probe>& p) {
         w.On<&Probe::Hit<0>>("ev", &p[0]);
         Subscription second = w.d.On<&Probe::Hit<0>>("ev", &p[1]);
         Subscription other = w.d.On<&Probe::Hit<1>>("ev", &p[1]);
         // Ends exactly the entry it was given for. Off with the same function would have removed
         // A's, the first one subscribed. What remains is A with Hit<0> and B with Hit<1>.
         second.Reset();
         second.Reset();  // ended already: nothing
         w.d.Fire("ev", 1);
       },
       {"B:1@ev", "A:1@ev"},
       {}},
      {"a holder's clear drops every key's subscriptions it holds and no other's",
       [](World& w, std::vector<Probe>& p) {
         Subscriptions owner;
         w.On<&Probe::Hit<0>>("ev", &p[0]);
         owner.Add(w.d.On<&Probe::Hit<0>>("ev", &p[1]));
         owner.Add(w.d.On<&Probe::Hit<1>>(kMsg, &p[1]));
         // A one-shot is not held by owner, so the clear leaves it in place and C still takes
         // value 2.
         w.d.Once<&Probe::Hit<2>>(kMsg, &p[2]);
         owner.Clear();
         w.d.Fire("ev", 1);
         w.d.Fire(kMsg, 2);
       },
       {"A:1@ev", "C:2"},
       {}},
      {"a holder cleared inside a firing: its later entries of that walk are skipped",
       [](World& w, std::vector<Probe>& p) {
         Subscriptions owner;
         owner.Add(w.d.On<&Probe::Hit<0>>("ev", &p[1]));
         owner.Add(w.d.On<&Probe::Hit<1>>("ev", &p[1]));
         // Subscribed last so that A runs first and clears the holder before the walk gets to B's
         // two entries.
         w.On<&Probe::Hit<0>>("ev", &p[0]);
         p[0].action = [&owner] { owner.Clear(); };
         w.d.Fire("ev", 1);
         w.d.Fire("ev", 2);
       },
       {"A:1@ev", "A:2@ev"},
       {}},
      {"a subscription that ends itself while called: the others still run once",
       [](World& w, std::vector<Probe>& p) {
         w.On<&Probe::Hit<0>>("ev", &p[0]);
         Subscription self = w.d.On<&Probe::Hit<1>>("ev", &p[1]);
         w.On<&Probe::Hit<2>>("ev", &p[2]);
         // The same walk as in the case where a probe calls Off on itself, now ended through the
         // handle; the expected trace is the same.
         p[1].action = [&self] { self.Reset(); };
         w.d.Fire("ev", 1);
         w.d.Fire("ev", 2);
       },
       {"C:1@ev", "B:1@ev", "A:1@ev", "C:2@ev", "A:2@ev"},
       {}},
      {"a subscription whose entry Off removed ends without touching a newer equal one",
       [](World& w, std::vector<Probe>& p) {
         Subscription first = w.d.On<&Probe::Hit<0>>("ev", &p[0]);
         w.d.Off<&Probe::Hit<0>>("ev", &p[0]);
         Subscription again = w.d.On<&Probe::Hit<0>>("ev", &p[0]);
         // The entry now present has the same key, function and sender as the one first stood for.
         // The handle has to tell the two apart, or A would not be called.
         first.Reset();
         w.d.Fire("ev", 1);
       },
       {"A:1@ev"},
       {}},
      {"firing without a value gives an absent value",
       [](World& w, std::vector<Probe>& p) {
         w.On<&Probe::Hit<0>>("ev", &p[0]);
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
    // The case gets references to both w and probes and stores them in actions, so both live until
    // its firings are over.
    std::vector<Probe> probes = MakeProbes(w);
    c.run(w, probes);
    EXPECT_EQ(w.trace, c.trace) << c.name;
    EXPECT_EQ(w.log.Lines(), c.log) << c.name;
  }
}

// Adds up the fired values, not the number of calls. It is global because a free function has no
// object to count in, so a test sets it to 0 before use.
int gFreeCalls = 0;
void FreeSubscriber(const int& v) {
  gFreeCalls += v;
}

TEST(LEventDispatcher, TypedSubscribersGetTheConcreteValueOnly) {
  CapturedLog log;
  LEventDispatcher d(log);
  gFreeCalls = 0;
  Subscription free = d.On<&FreeSubscriber>("ev");
  d.Fire("ev", 5);
  d.Fire("ev", std::string("not an int"));  // another type: not delivered
  d.Fire("ev");
  // A null value is an absent one whatever the type it names: a typed subscriber never gets it.
  EventArg null = EventArg::Erased(nullptr, TypeTagOf<int>());
  EXPECT_FALSE(null.HasValue());
  EXPECT_EQ(null.Type(), nullptr);
  d.Fire("ev", null);
  // Still 5 after four firings, since just the first carried an int.
  EXPECT_EQ(gFreeCalls, 5);
  // The Subscription is still held here, but its entry is gone, so the last firing adds nothing.
  d.Off<&FreeSubscriber>("ev");
  d.Fire("ev", 5);
  EXPECT_EQ(gFreeCalls, 5);
}

TEST(LEventDispatcher, AThrowingSubscriberEndsTheFiringAndLeavesTheListUsable) {
  World w;
  std::vector<Probe> p = MakeProbes(w);
  w.On<&Probe::Hit<0>>("ev", &p[0]);
  w.On<&Probe::Hit<1>>("ev", &p[1]);
  // B is the newest and runs first. It changes the list and then throws, so the exception leaves
  // the walk right after a removal, and A does not get value 1.
  p[1].action = [&w, &p] {
    w.d.Off<&Probe::Hit<1>>("ev", &p[1]);
    throw std::runtime_error("boom");
  };
  EXPECT_THROW(w.d.Fire("ev", 1), std::runtime_error);
  w.d.Fire("ev", 2);
  EXPECT_EQ(w.trace, (std::vector<std::string>{"B:1@ev", "A:2@ev"}));
  // Just A is left: B's entry must be gone from the count too, not merely skipped.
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
// Padding comes first and has data, so the Tally part lies further in, and pointers to the whole
// object and to its Tally part differ.
struct TallyScreen : Padding, Tally {};

TEST(LEventDispatcher, ABaseClassMethodGetsItsOwnObjectAndIsFoundByOff) {
  CapturedLog log;
  LEventDispatcher d(log);
  TallyScreen screen;
  Subscription subscription = d.On<&Tally::Hit>("ev", &screen);
  d.Fire("ev", 3);
  EXPECT_EQ(screen.hits, 3);
  // A sender passed on without that offset would have added 3 somewhere in the Padding part
  // instead of to hits.
  EXPECT_EQ(screen.pad, 0);
  Tally* asBase = &screen;
  // Off is given a base pointer, while the entry was made through the derived class; it must still
  // find the method.
  d.Off<&Tally::Hit>("ev", asBase);
  EXPECT_EQ(d.CountOn("ev"), 0u);
  d.Fire("ev", 3);
  EXPECT_EQ(screen.hits, 3);
}

// An owner that holds its subscriptions as members: one of a base-class method (bound at an
// offset) and a holder with a member's method.
struct Screen : Padding, Tally {
  // The dispatcher gets the addresses of this object and of its badge, so a Screen has to stay
  // where it was built. The tests keep it as a local or behind a unique_ptr.
  explicit Screen(LEventDispatcher& d) : own(d.On<&Tally::Hit>("ev", static_cast<Tally*>(this))) {
    held.Add(d.On<&Tally::Hit>("ev", &badge));
  }
  // Declared ahead of the two subscription members: members are destroyed in reverse, so both end
  // before the badge they call goes away.
  Tally badge;
  Subscription own;
  Subscriptions held;
};

TEST(Subscription, EndsWhenItsOwnerGoesAndLeavesOthers) {
  CapturedLog log;
  LEventDispatcher d(log);
  gFreeCalls = 0;
  Subscription free = d.On<&FreeSubscriber>("ev");
  auto other = std::make_unique<Screen>(d);
  {
    Screen screen(d);
    // One free function plus two entries for each of the two screens.
    EXPECT_EQ(d.CountOn("ev"), 5u);
    d.Fire("ev", 4);
    // The value 4 arrives twice, once in the screen's own Tally and once in its badge.
    EXPECT_EQ(screen.hits + screen.badge.hits, 8);
  }
  EXPECT_EQ(d.CountOn("ev"), 3u);
  d.Fire("ev", 1);
  // The surviving screen got 4 and then 1, both of them twice: 2 * (4 + 1) = 10.
  EXPECT_EQ(other->hits + other->badge.hits, 10);
  EXPECT_EQ(gFreeCalls, 5);
  other.reset();
  EXPECT_EQ(d.CountOn("ev"), 1u);
  EXPECT_TRUE(free.Connected());
}

// An owner destroyed by a subscriber of the same firing: the walk skips its entries.
TEST(Subscription, AnOwnerDestroyedDuringAFiringIsNotCalled) {
  CapturedLog log;
  LEventDispatcher d(log);
  auto screen = std::make_unique<Screen>(d);
  auto destroy = [&screen] { screen.reset(); };
  // The delegate is made from the address of the local lambda, which is declared earlier and so
  // outlives the subscription.
  Subscription first = d.On("ev", Delegate::Of(&destroy));  // the newest runs first
  d.Fire("ev", 1);
  EXPECT_EQ(screen, nullptr);
  // What is left is the destroying subscriber itself; the screen's two entries ended in the middle
  // of the firing.
  EXPECT_EQ(d.CountOn("ev"), 1u);
  // Runs the subscriber once more with the screen already gone; resetting an empty unique_ptr does
  // nothing.
  d.Fire("ev", 1);
}

TEST(Subscription, AMoveCarriesItAndAnAssignmentEndsTheOneReplaced) {
  CapturedLog log;
  LEventDispatcher d(log);
  Tally a, b;
  Subscription first = d.On<&Tally::Hit>("ev", &a);
  Subscription moved = std::move(first);
  EXPECT_FALSE(first.Connected());  // NOLINT(bugprone-use-after-move): a moved-from is empty
  EXPECT_TRUE(moved.Connected());
  first.Reset();  // NOLINT(bugprone-use-after-move): ending an empty one does nothing
  EXPECT_EQ(d.CountOn("ev"), 1u);

  Subscription replaced = d.On<&Tally::Hit>("ev", &b);
  replaced = std::move(moved);  // b's subscription ends, a's lives on in `replaced`
  d.Fire("ev", 2);
  EXPECT_EQ(a.hits, 2);
  EXPECT_EQ(b.hits, 0);
  EXPECT_EQ(d.CountOn("ev"), 1u);

  // Holders move too; one moved from holds nothing, so clearing it ends nothing.
  Subscriptions holder;
  holder.Add(std::move(replaced));
  // Forty entries on the number keys 0 to 39, which with a's makes 41. As the holder grows, the
  // handles already in it must move along without ending.
  for (int k = 0; k < 40; ++k) holder.Add(d.On<&Tally::Hit>(int64_t{k}, &b));  // grows
  Subscriptions taken = std::move(holder);
  holder.Clear();  // NOLINT(bugprone-use-after-move)
  // Without a key the count covers the whole dispatcher, here "ev" and the forty number keys.
  EXPECT_EQ(d.CountOn(), 41u);
  EXPECT_EQ(taken.Size(), 41u);
  // Reaches the entry added last, showing that it survived the move into taken.
  d.Fire(int64_t{39}, 1);
  EXPECT_EQ(b.hits, 1);
  taken.Clear();
  EXPECT_EQ(d.CountOn(), 0u);
  d.Fire("ev", 2);
  EXPECT_EQ(a.hits, 2);
}

// A refused duplicate gives an empty subscription, so ending it cannot end the first one.
TEST(Subscription, ARefusedDuplicateIsEmpty) {
  CapturedLog log;
  LEventDispatcher d(log);
  Tally a;
  Subscription first = d.On<&Tally::Hit>("ev", &a);
  Subscription duplicate = d.On<&Tally::Hit>("ev", &a);
  EXPECT_FALSE(duplicate.Connected());
  duplicate.Reset();
  Subscriptions holder;
  // An empty handle is not stored, so the holder stays empty. This is the second refusal, hence
  // two log lines at the end.
  holder.Add(d.On<&Tally::Hit>("ev", &a));
  EXPECT_TRUE(holder.Empty());
  EXPECT_TRUE(first.Connected());
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"该函数已被注册！！", "该函数已被注册！！"}));
}

// A held subscriber list is the key's own: subscriptions made after it was taken are reached,
// removals are honoured, and it stays valid while many other keys are added.
TEST(LEventDispatcher, HeldSubscribersFollowTheKeyAndStayValid) {
  World w;
  std::vector<Probe> p = MakeProbes(w);
  // Taken before the key has a subscriber. Asking for the list does not count as subscribing, so
  // the count stays 0.
  LEventDispatcher::Subscribers held = w.d.SubscribersOf(kMsg);
  LEventDispatcher::Subscribers named = w.d.SubscribersOf("some event");
  EXPECT_EQ(w.d.CountOn(kMsg), 0u);
  Subscription first = w.d.On<&Probe::Hit<0>>(kMsg, &p[0]);
  w.On<&Probe::Hit<0>>("some event", &p[2]);
  // Thousands of other keys make the dispatcher's storage grow. A held list that pointed into
  // storage which had since moved would fail in the firings below.
  for (int64_t k = 0; k < 3000; ++k) w.On<&Probe::Hit<1>>(100000 + k, &p[3]);
  for (int k = 0; k < 300; ++k) {
    std::string name = "event " + std::to_string(k);
    w.On<&Probe::Hit<1>>(std::string_view(name), &p[3]);
  }
  w.d.Once<&Probe::Hit<1>>(kMsg, &p[1]);
  int one = 1, two = 2;
  // Reaches A and the one-shot B, though both were added after the list was taken. The next firing
  // finds B used up and gives just A:2.
  w.d.Fire(held, EventArg::Of(one));
  w.d.Fire(held, EventArg::Of(two));
  // Fire gets only the list here, yet C still receives its key, as the @some event in the trace
  // shows.
  w.d.Fire(named, EventArg::Of(one));
  // Ends the last subscription on kMsg, so the firing after it leaves no trace entry.
  first.Reset();
  w.d.Fire(held, EventArg::Of(two));
  EXPECT_EQ(w.trace, (std::vector<std::string>{"A:1", "B:1", "A:2", "C:1@some event"}));
}

struct Counter {
  int calls = 0;
  // Adds the record's size and not 1, so a firing with the 100-element record below counts 100.
  void OnRecord(const std::vector<int>& record) { calls += static_cast<int>(record.size()); }
};

TEST(LEventDispatcher, FiringNeitherCopiesTheRecordNorAllocates) {
  CapturedLog log;
  LEventDispatcher d(log);
  Counter a, b, c;
  Subscriptions held;
  held.Add(d.On<&Counter::OnRecord>(kMsg, &a));
  held.Add(d.On<&Counter::OnRecord>(kMsg, &b));
  held.Add(d.On<&Counter::OnRecord>("named", &c));
  const std::vector<int> record(100, 1);
  // Lets first-time allocations happen before the count is taken.
  d.Fire(kMsg, record);  // warm
  uint64_t allocationsBefore = alloc::AllocationCount();
  for (int i = 0; i < 10; ++i) {
    d.Fire(kMsg, record);
    d.Fire("named", record);
  }
  // Zero covers both halves of the test: copying a vector of 100 ints would have to allocate as
  // well.
  EXPECT_EQ(alloc::AllocationCount() - allocationsBefore, 0u);
  // Eleven firings of 100, counting the warm-up; c's key was fired ten times, which gives 1000.
  EXPECT_EQ(a.calls, 1100);
  EXPECT_EQ(c.calls, 1000);
}

}  // namespace
}  // namespace orbit
