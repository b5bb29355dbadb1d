/*
 * Routes each inbound message by identifier and channel to the runtime, to a host handler, or to
 * the runtime and then the handler. Everything runs synchronously within OnInbound, and a
 * handler's record is decoded just before its call. An exception from the runtime is held until
 * the handler returns, then passed to the caller.
 */
#include "orbit/host/HostInbound.hpp"

#include <exception>
#include <string>

#include "orbit/platform/headless/HeadlessHost.hpp"
#include "orbit/protocol/HostMessages.hpp"
#include "orbit/protocol/MessageTable.hpp"

namespace orbit {

HostInbound::HostInbound(HeadlessHost& host, InboundSink& next) : host_(host), next_(next) {
  // Another registration for this identifier, such as HostSession's, replaces Keep, and
  // `summaries` then stops counting.
  On<&HostInbound::Keep>(kHostMatchSummaryId, Channel::Game, *this, "G2HMatchSummary");
}

void HostInbound::OnInbound(Channel channel, uint16_t id, std::span<const uint8_t> body) {
  auto it = handlers_.find(id);
  if (it == handlers_.end() || (it->second.channel != channel && !it->second.eitherChannel))
    return next_.OnInbound(channel, id, body);
  const Handler& handler = it->second;
  if (gMessageTable().FindRow(id) != nullptr) {
    // The host reads the answer even when a subscriber of the client logic failed on it.
    std::exception_ptr failed;
    try {
      next_.OnInbound(channel, id, body);
    } catch (...) {
      failed = std::current_exception();
    }
    handler.call(handler.owner, body);
    if (failed) std::rethrow_exception(failed);
    return;
  }
  if (!handler.call(handler.owner, body)) {
    host_.log.Print("Dropped host msg " + std::to_string(id) + " (" + std::string(handler.name) +
                    "): body too short for its fields");
  }
}

// The identifier must have a row in gMessageTable, since the lookup's result is dereferenced
// unchecked.
Channel HostInbound::ChannelOf(MsgEnum id) {
  return gMessageTable().FindRow(ToWire(id))->channel;
}

// Static, so a handler that replaces Keep can store the same records.
void HostInbound::KeepMatchRecords(HeadlessHost& host, const G2HMatchSummary& m) {
  host.player.rankList = m.rankList;
  host.player.ownSummary = m.own;
  host.player.ownRank = m.ownRank;
  host.gameMgr.remainSecs = m.remainSecs;
  host.gameMgr.mode = m.mode;
  host.entityManager.livedNum = m.livedNum;
}

void HostInbound::Keep(const G2HMatchSummary& summary) {
  KeepMatchRecords(host_, summary);
  ++summaries;
}

}  // namespace orbit
