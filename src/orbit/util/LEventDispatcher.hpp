#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "orbit/platform/services/Log.hpp"
#include "orbit/util/Delegate.hpp"
#include "orbit/util/EventArg.hpp"

namespace orbit {

// The publish/subscribe hub: message identifiers and named events, a persistent and a one-shot
// registry per key. Firing walks each list newest first over the entries present when the walk
// began; an entry removed meanwhile is skipped, one added meanwhile waits for the next firing.
class LEventDispatcher {
 public:
  explicit LEventDispatcher(Log& log) : log_(log) {}
  LEventDispatcher(const LEventDispatcher&) = delete;
  LEventDispatcher& operator=(const LEventDispatcher&) = delete;

  // Persistent subscription; an equal (function, sender) pair is refused with a log line.
  void On(EventKey key, Delegate callback);
  template <auto Fn>
  void On(EventKey key) {
    On(key, Delegate::Bind<Fn>());
  }
  template <auto Method, class C>
  void On(EventKey key, C* sender) {
    On(key, Delegate::Bind<Method>(sender));
  }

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

  // Removes the first persistent subscription of this function, whatever its sender.
  void Off(EventKey key, Delegate callback);
  template <auto Fn>
  void Off(EventKey key) {
    Off(key, Delegate::Bind<Fn>());
  }
  template <auto Method, class C>
  void Off(EventKey key, C* /*sender is ignored*/) {
    Off(key, Delegate::Bind<Method>(static_cast<C*>(nullptr)));
  }

  // Removes the persistent subscription of exactly this function on exactly this instance.
  void OffExact(EventKey key, Delegate callback);
  template <auto Method, class C>
  void OffExact(EventKey key, C* sender) {
    OffExact(key, Delegate::Bind<Method>(sender));
  }

  // Removes every subscription, persistent and one-shot, of every key, that is bound to the
  // owner or to anything inside it (its base classes and members): what an owner calls when
  // it goes, so that no callback outlives it. Free functions are never removed.
  template <class C>
  void OffAll(const C* owner) {
    OffAll(static_cast<const void*>(owner), sizeof(C));
  }
  void OffAll(const void* begin, size_t size);

  // Cancels the pending one-shot equal to this callback (a request whose send was dropped).
  void CancelOnce(EventKey key, Delegate callback);

  void Fire(EventKey key, EventArg arg = {});
  template <class T>
  requires(!std::is_same_v<T, EventArg>) void Fire(EventKey key, const T& value) {
    Fire(key, EventArg::Of(value));
  }

  // Live subscriptions of a key (for tests and diagnostics).
  size_t CountOn(EventKey key) const;
  size_t CountOnce(EventKey key) const;

 private:
  struct Lists {
    std::vector<Delegate> persistent;  // a cleared delegate marks an entry removed mid-walk
    std::vector<Delegate> once;
    int walking = 0;
    bool hasHoles = false;
  };
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  Lists* Find(EventKey key);
  const Lists* Find(EventKey key) const;
  Lists& Create(EventKey key);
  void Remove(Lists& lists, std::vector<Delegate>& list, size_t at);
  static void Compact(Lists& lists);

  Log& log_;
  std::unordered_map<int64_t, Lists> byNumber_;
  std::unordered_map<std::string, Lists, NameHash, std::equal_to<>> byName_;
};

}  // namespace orbit
