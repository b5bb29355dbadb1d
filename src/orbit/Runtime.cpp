#include "orbit/Runtime.hpp"

namespace orbit {

Runtime::Runtime(Host h)
    : host(h),
      localData(host.preferences, host.log),
      dispatcher(host.log),
      net(dispatcher, host.transport, host.log),
      ui(host) {}

bool Runtime::NetworkDispatch(uint16_t id, BinaryReader& reader) {
  return orbit::NetworkDispatch(net, id, reader);
}

void Runtime::OnInbound(Channel, uint16_t id, std::span<const uint8_t> body) {
  BinaryReader reader(body);
  NetworkDispatch(id, reader);
}

}  // namespace orbit
