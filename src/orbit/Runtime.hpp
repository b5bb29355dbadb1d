#pragma once

#include "orbit/platform/Host.hpp"
#include "orbit/platform/HostTransport.hpp"
#include "orbit/ui/base/UIManager.hpp"
#include "orbit/util/LEventDispatcher.hpp"
#include "orbit/util/LocalData.hpp"
#include "orbit/util/NetManager.hpp"

namespace orbit {

// The composition root. Members are declared in load order, so construction is the start-up
// sequence and destruction its reverse. Nothing is global: two runtimes share no state.
class Runtime final : public InboundSink {
 public:
  explicit Runtime(Host host);
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // Host entry points.
  bool NetworkDispatch(uint16_t id, BinaryReader& reader);
  void OnInbound(Channel channel, uint16_t id, std::span<const uint8_t> body) override;

  Host host;
  LocalData localData;
  LEventDispatcher dispatcher;
  NetManager net;
  UIManager ui;
};

}  // namespace orbit
