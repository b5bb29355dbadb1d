#include "orbit/host/HostInbound.hpp"

#include "orbit/platform/headless/HeadlessHost.hpp"
#include "orbit/protocol/HostMessages.hpp"

namespace orbit {

void HostInbound::OnInbound(Channel channel, uint16_t id, std::span<const uint8_t> body) {
  if (channel != Channel::Game || id != kHostMatchSummaryId)
    return next_.OnInbound(channel, id, body);
  G2HMatchSummary m;
  if (!Decode(body, m)) {
    host_.log.Print("Dropped host msg " + std::to_string(id) +
                    " (G2HMatchSummary): body too short for its fields");
    return;
  }
  // The match records a native host keeps after a match, where the screens read them.
  host_.player.rankList = std::move(m.rankList);
  host_.player.ownSummary = m.own;
  host_.player.ownRank = m.ownRank;
  host_.gameMgr.remainSecs = m.remainSecs;
  host_.gameMgr.mode = std::move(m.mode);
  host_.entityManager.livedNum = m.livedNum;
  ++summaries;
}

}  // namespace orbit
