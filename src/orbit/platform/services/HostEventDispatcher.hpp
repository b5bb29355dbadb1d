#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace orbit {

// A value carried by a host event; most carry none.
using HostEventValue = std::variant<std::monostate, bool, double, std::string>;

// The host's own event dispatcher ("MainPlayer_DataLoaded", "GameSettingChanged",
// "Player_Account_Changed"). A listener is removed by the id On gave it.
class HostEventDispatcher {
 public:
  using Listener = std::function<void(const HostEventValue&)>;
  using ListenerId = uint64_t;

  virtual ~HostEventDispatcher() = default;
  virtual void Emit(std::string_view name, const HostEventValue& value = {}) = 0;
  virtual ListenerId On(std::string_view name, Listener listener) = 0;
  virtual void Remove(std::string_view name, ListenerId id) = 0;
};

}  // namespace orbit
