#pragma once

#include <cstdint>

#include "orbit/platform/services/NoticeTextMgr.hpp"

namespace orbit {

class NetManager;
class TextLookup;
struct L2CAckHeadResult;

// Asks the login server to change the player's head icon. The head id itself changes through
// the avatar update that follows; this answer only confirms.
class HeadIconManager {
 public:
  // What of the host it uses; the host lends each for the runtime's life.
  struct Services {
    NoticeTextMgr& floatTextMgr;
  };

  HeadIconManager(NetManager& net, const TextLookup& texts, Services host);

  void SendChangeHeadMsg(uint32_t headId);
  void OnHeadResult(const L2CAckHeadResult& msg);

 private:
  NetManager& net_;
  const TextLookup& texts_;
  Services host_;
};

}  // namespace orbit
