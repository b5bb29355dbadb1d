#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "orbit/platform/services/Log.hpp"
#include "orbit/util/Delegate.hpp"
#include "orbit/util/EventArg.hpp"

namespace orbit {

class Subscription;

// The publish/subscribe hub: message identifiers and named events, a persistent and a one-shot
// registry per key. Firing walks each list newest first over the entries present when the walk
// began; an entry removed meanwhile is skipped, one added meanwhile waits for the next firing.
// A persistent subscription lasts as long as the Subscription that On returns: its owner keeps
// it as a member or in a Subscriptions holder, so no callback outlives its object.
class LEventDispatcher {
  struct Lists;

 public:
  // The subscriber lists of one key, held by a caller that fires that key often (the network
  // manager holds one per message-table row). Valid as long as the dispatcher.
  class Subscribers {
   public:
    Subscribers() = default;
    explicit operator bool() const { return lists_ != nullptr; }

   private:
    friend class LEventDispatcher;
    explicit Subscribers(Lists* lists) : lists_(lists) {}
    Lists* lists_ = nullptr;
  };

  explicit LEventDispatcher(Log& log) : log_(log) {}
  LEventDispatcher(const LEventDispatcher&) = delete;
  LEventDispatcher& operator=(const LEventDispatcher&) = delete;

  // Persistent subscription, ended when the returned Subscription goes. An equal (function,
  // sender) pair is refused with a log line and gives an empty Subscription.
  [[nodiscard]] Subscription On(EventKey key, Delegate callback);
  template <auto Fn>
  [[nodiscard]] Subscription On(EventKey key);
  template <auto Method, class C>
  [[nodiscard]] Subscription On(EventKey key, C* sender);

  // One-shot subscription, removed when first called; an equal callback is refused (false).
  bool Once(EventKey key, Delegate callback);
  template <auto Fn>
  void Once(EventKey key) {
    Once(key, Delegate::Bind<Fn>());
  }
  template <auto Method, class C>
  void Once(EventKey key, C* instance) {
    Once(key, Delegate::Bind<Method>(instance));
  }

  // Removes the first persistent subscription of this function, whatever its sender (its
  // Subscription, if any, then ends nothing). Owners end theirs through the Subscription.
  void Off(EventKey key, Delegate callback);
  template <auto Fn>
  void Off(EventKey key) {
    Off(key, Delegate::Bind<Fn>());
  }
  template <auto Method, class C>
  void Off(EventKey key, C* /*sender is ignored*/) {
    Off(key, Delegate::Bind<Method>(static_cast<C*>(nullptr)));
  }

  // Cancels the pending one-shot equal to this callback (a request whose send was dropped).
  void CancelOnce(EventKey key, Delegate callback);

  void Fire(EventKey key, EventArg arg = {}) {
    if (Lists* lists = Find(key)) {
      if (lists->observed) [[unlikely]]
        Observe(key, arg);
      Walk(*lists, key, arg);
    } else if (observer_ != nullptr) [[unlikely]] {
      Observe(key, arg);
    }
  }
  template <class T>
  requires(!std::is_same_v<T, EventArg>) void Fire(EventKey key, const T& value) {
    Fire(key, EventArg::Of(value));
  }

  // The lists of a key, made empty when it has none yet; firing them is firing the key.
  Subscribers SubscribersOf(EventKey key) { return Subscribers(&Create(key)); }
  void Fire(Subscribers subscribers, EventArg arg) {
    Walk(*subscribers.lists_, subscribers.lists_->key, arg);
  }

  // Told of each firing by key, before its subscribers, whether or not it has any (a host's
  // journal records the named events through it). The message path's Fire(Subscribers, ...)
  // is not observed: the host sees those messages as they arrive. Unset, it costs a firing one
  // flag read beside the key's lists (bench/dispatch.cpp).
  class FireObserver {
   public:
    virtual void OnFire(EventKey key, EventArg arg) = 0;

   protected:
    ~FireObserver() = default;
  };
  void SetFireObserver(FireObserver* observer);

  // Live subscriptions of a key, and persistent ones of every key (for tests and diagnostics).
  size_t CountOn(EventKey key) const;
  size_t CountOnce(EventKey key) const;
  size_t CountOn() const;

 private:
  friend class Subscription;
  struct Lists {
    explicit Lists(EventKey k) : key(k) {}
    std::vector<Delegate> persistent;  // a cleared delegate marks an entry removed mid-walk
    // persistent[i]'s serial, rising with the order of subscription: what a Subscription
    // names. Kept beside the delegates so that a walk reads what it read before.
    std::vector<uint64_t> serials;
    std::vector<Delegate> once;
    uint64_t lastSerial = 0;
    int walking = 0;
    bool hasHoles = false;
    bool observed = false;  // a fire observer is set (read beside the lists, not elsewhere)
    EventKey key;           // a name views the known list or the key of byName_
  };
  // Keeps a list's walk count right even when a callback throws out of a firing.
  class WalkGuard {
   public:
    explicit WalkGuard(int& walking) : walking_(walking) { ++walking_; }
    ~WalkGuard() { --walking_; }
    WalkGuard(const WalkGuard&) = delete;
    WalkGuard& operator=(const WalkGuard&) = delete;

   private:
    int& walking_;
  };
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  // Identifiers below kDirect (every message identifier) are found through two direct
  // indexes: a page of kPage entries per high part, made when a key of it is first used.
  static constexpr uint64_t kPage = 256;
  static constexpr uint64_t kDirect = 65536;
  using Page = std::array<Lists*, kPage>;

  Lists* Find(EventKey key) const {
    if (!key.IsName()) {
      auto n = static_cast<uint64_t>(key.Number());
      if (n < kDirect) {
        const Page* page = pages_[n / kPage].get();
        return page != nullptr ? (*page)[n % kPage] : nullptr;
      }
    } else if (int32_t index = key.NameIndex(); index >= 0) {
      return known_[static_cast<size_t>(index)];
    }
    return FindOther(key);
  }
  Lists* FindOther(EventKey key) const;
  Lists& Create(EventKey key);
  // A new key's lists, told whether an observer is set.
  Lists& Made(Lists& lists) {
    lists.observed = observer_ != nullptr;
    return lists;
  }
  // Inline, so that firing costs the loop over the subscribers and little more.
  void Walk(Lists& lists, const EventKey& key, const EventArg& arg) {
    {
      WalkGuard guard(lists.walking);
      for (size_t i = lists.persistent.size(); i-- > 0;) {
        Delegate callback = lists.persistent[i];  // the list may grow while it runs
        if (callback) callback(arg, key);
      }
      if (!lists.once.empty()) WalkOnce(lists, key, arg);
    }
    if (lists.walking == 0 && lists.hasHoles) Compact(lists);
  }
  void WalkOnce(Lists& lists, const EventKey& key, const EventArg& arg);
  // Out of line and by value, so that the firing's key and value stay in registers.
  [[gnu::noinline, gnu::cold]] void Observe(EventKey key, EventArg arg);
  static bool Erase(Lists& lists, std::vector<Delegate>& list, size_t at);
  static void RemoveOn(Lists& lists, size_t at);
  static void Compact(Lists& lists);
  // The persistent entry of that serial, if it is still there.
  static const Delegate* FindSerial(const Lists& lists, uint64_t serial, size_t* at = nullptr);

  Log& log_;
  std::deque<Lists> lists_;  // every key's lists, at a fixed address for the dispatcher's life
  std::array<std::unique_ptr<Page>, kDirect / kPage> pages_;
  std::array<Lists*, kEventNames.size()> known_{};
  std::unordered_map<int64_t, Lists*> byNumber_;  // identifiers from kDirect on, and negative
  std::unordered_map<std::string, Lists*, NameHash, std::equal_to<>> byName_;  // other names
  FireObserver* observer_ = nullptr;
};

// One persistent subscription, owned: it ends when the Subscription is destroyed, reset or
// assigned over, as EnTT's scoped connection does. Movable, not copyable. Ending it is safe
// when the entry is gone already (`Off` removed it) and during a firing of its key (the walk
// skips it). It names the key's lists and the entry's serial, so firing does no work for it;
// it must not outlive its dispatcher (the runtime's dispatcher outlives every module).
class Subscription {
 public:
  Subscription() = default;
  Subscription(Subscription&& other) noexcept
      : lists_(std::exchange(other.lists_, nullptr)), serial_(std::exchange(other.serial_, 0)) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      lists_ = std::exchange(other.lists_, nullptr);
      serial_ = std::exchange(other.serial_, 0);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() {
    if (lists_ != nullptr) Reset();
  }

  // Ends the subscription now; nothing when it has ended or its entry is gone.
  void Reset();
  // Whether its entry is still subscribed (not ended, not removed by `Off`).
  bool Connected() const;

 private:
  friend class LEventDispatcher;
  friend class Subscriptions;
  Subscription(LEventDispatcher::Lists* lists, uint64_t serial) : lists_(lists), serial_(serial) {}

  LEventDispatcher::Lists* lists_ = nullptr;
  uint64_t serial_ = 0;
};

// The subscriptions of one owner, or of one period of it (a screen's showing): all end
// together, at Clear or when the holder goes. Clearing keeps the capacity, so an owner that
// subscribes again after it allocates nothing.
class Subscriptions {
 public:
  Subscriptions() = default;
  Subscriptions(Subscriptions&&) noexcept = default;
  Subscriptions& operator=(Subscriptions&&) noexcept = default;
  ~Subscriptions() { Clear(); }

  // Keeps a subscription; an empty one (a refused duplicate) is not kept.
  void Add(Subscription subscription) {
    if (subscription.lists_ != nullptr) items_.push_back(std::move(subscription));
  }
  // Ends every subscription held, the newest first.
  void Clear() {
    while (!items_.empty()) items_.pop_back();
  }
  size_t Size() const { return items_.size(); }
  bool Empty() const { return items_.empty(); }

 private:
  std::vector<Subscription> items_;
};

template <auto Fn>
Subscription LEventDispatcher::On(EventKey key) {
  return On(key, Delegate::Bind<Fn>());
}

template <auto Method, class C>
Subscription LEventDispatcher::On(EventKey key, C* sender) {
  return On(key, Delegate::Bind<Method>(sender));
}

}  // namespace orbit
