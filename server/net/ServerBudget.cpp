/*
 * Counts open connections in all and by address key, and turns away those past a cap. Each
 * successful Admit needs one Release, since the two counts move together. The address functions
 * reduce a peer to the key that the counts and the refusal lines share.
 */
#include "server/net/ServerBudget.hpp"

#include <algorithm>

#include "orbit/text/NumberText.hpp"

namespace orbit::server {

ServerBudget::ServerBudget(const ServerLimits& limits, Log& log)
    : limits_(limits), refusals_(log, limits.refusalLogInterval) {
  buffers_.limit = limits.maxSharedBytes;
  buffers_.allowance = limits.connectionAllowance;
}

bool ServerBudget::Admit(const asio::ip::address& peer, Time now) {
  asio::ip::address address = AddressKey(peer);
  // Both caps are tested before either count changes, so a refused connection leaves nothing to
  // release.
  if (open_ >= limits_.maxConnections) {
    Refuse(address, "the limit of " + U64ToText(limits_.maxConnections) + " connections", now);
    return false;
  }
  if (OpenFrom(address) >= limits_.maxConnectionsPerAddress) {
    Refuse(address,
           "the limit of " + U64ToText(limits_.maxConnectionsPerAddress) + " from one address",
           now);
    return false;
  }
  ++perAddress_[address];
  ++open_;
  return true;
}

void ServerBudget::Release(const asio::ip::address& peer) {
  auto it = perAddress_.find(AddressKey(peer));
  // An address without an entry has nothing counted, so the total stays as it is.
  if (it == perAddress_.end()) return;
  --open_;
  if (--it->second == 0) perAddress_.erase(it);
}

size_t ServerBudget::OpenFrom(const asio::ip::address& peer) const {
  auto it = perAddress_.find(AddressKey(peer));
  return it != perAddress_.end() ? it->second : 0;
}

void ServerBudget::Refuse(const asio::ip::address& address, const std::string& why, Time now) {
  ++refused_;
  // Both caps log under one reason, so they share one line per interval.
  refusals_.Print(
      "connection",
      "refused a connection from " + AddressKeyText(address) + ": " + why + " is reached",
      std::chrono::duration_cast<RefusalLog::Time>(now.time_since_epoch()));
}

asio::ip::address ShownAddress(const asio::ip::address& address) {
  if (address.is_v6() && address.to_v6().is_v4_mapped()) {
    return asio::ip::make_address_v4(asio::ip::v4_mapped, address.to_v6());
  }
  return address;
}

asio::ip::address AddressKey(const asio::ip::address& address) {
  // Mapped IPv4 addresses are unwrapped first; clearing the last 8 bytes of one would put all such
  // clients under a single key.
  asio::ip::address peer = ShownAddress(address);
  if (peer.is_v4()) return peer;
  asio::ip::address_v6::bytes_type bytes = peer.to_v6().to_bytes();
  std::fill(bytes.begin() + 8, bytes.end(), uint8_t{0});
  return asio::ip::make_address_v6(bytes);  // no scope: the /64 is the key
}

std::string AddressKeyText(const asio::ip::address& address) {
  asio::ip::address key = AddressKey(address);
  return key.is_v4() ? key.to_string() : key.to_string() + "/64";
}

}  // namespace orbit::server
