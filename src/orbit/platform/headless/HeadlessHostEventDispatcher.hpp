#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "orbit/platform/headless/HostJournal.hpp"
#include "orbit/platform/services/HostEventDispatcher.hpp"

namespace orbit {

// Journals every call and delivers emitted events to the listeners of their name, in the
// order they were added.
class HeadlessHostEventDispatcher final : public HostEventDispatcher {
 public:
  explicit HeadlessHostEventDispatcher(HostJournal& journal) : journal_(journal) {}

  void Emit(std::string_view name, const HostEventValue& value = {}) override {
    journal_.Call("EventDispatcher.Emit", {name, ValueText(value)});
    // The listeners present when the event began, by id: listeners added meanwhile wait for
    // the next event, and one removed meanwhile is not called (its owner may be gone).
    std::vector<ListenerId> targets;
    for (const auto& entry : listeners_) {
      if (entry.name == name) targets.push_back(entry.id);
    }
    for (ListenerId id : targets) {
      auto it = std::find_if(listeners_.begin(), listeners_.end(),
                             [id](const Entry& e) { return e.id == id; });
      if (it == listeners_.end()) continue;
      Listener listener = it->listener;  // a listener may remove itself while it runs
      listener(value);
    }
  }
  ListenerId On(std::string_view name, Listener listener) override {
    journal_.Call("EventDispatcher.On", {name});
    listeners_.push_back({std::string(name), ++lastId_, std::move(listener)});
    return lastId_;
  }
  void Remove(std::string_view name, ListenerId id) override {
    journal_.Call("EventDispatcher.Remove", {name});
    std::erase_if(listeners_, [&](const Entry& e) { return e.name == name && e.id == id; });
  }

 private:
  struct Entry {
    std::string name;
    ListenerId id;
    Listener listener;
  };

  HostJournal& journal_;
  std::vector<Entry> listeners_;
  ListenerId lastId_ = 0;
};

}  // namespace orbit
