#pragma once

#include <cstdint>

#include "orbit/platform/services/Host.hpp"

namespace orbit {

class NetManager;
class TextLookup;
struct L2CAckHeadResult;

// Asks the login server to change the player's head icon. The head id itself changes through
// the avatar update that follows; this answer only confirms.
class HeadIconManager {
 public:
  HeadIconManager(NetManager& net, const TextLookup& texts, Host host);

  void SendChangeHeadMsg(uint32_t headId);
  void OnHeadResult(const L2CAckHeadResult& msg);

 private:
  NetManager& net_;
  const TextLookup& texts_;
  Host host_;
};

}  // namespace orbit
