#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <unordered_map>

#include "orbit/platform/services/HostTransport.hpp"
#include "orbit/protocol/Codec.hpp"
#include "orbit/protocol/MsgEnum.hpp"

namespace orbit {

class HeadlessHost;
struct G2HMatchSummary;

template <class>
struct HostHandlerTraits;
template <class O, class R>
struct HostHandlerTraits<void (O::*)(const R&)> {
  using Owner = O;
  using Record = R;
};

// The host's reading of inbound messages before NetworkDispatch, one handler per identifier
// (as the server's ServiceRegistry has one per request). A message of gMessageTable reaches the
// runtime (`next`) first and then its host handler, so the host watches the answers the client
// logic also reads (the login's, the room notice); any other identifier with a handler is one
// of our server's host extensions (protocol/HostMessages.hpp): the host's alone, never seen by
// the client logic. An identifier without a handler, or on another channel than its handler's,
// goes to the runtime. A host extension whose body does not decode is logged and dropped; a
// client-logic message that does not decode is the runtime's to report.
class HostInbound final : public InboundSink {
 public:
  // Keeps the match records of every match summary (KeepMatchRecords).
  HostInbound(HeadlessHost& host, InboundSink& next);
  HostInbound(const HostInbound&) = delete;
  HostInbound& operator=(const HostInbound&) = delete;

  // Fn is `void (Owner::*)(const Record&)`, Record the message's definition. A second handler
  // for an identifier replaces the first.
  template <auto Fn>
  void On(uint16_t id, Channel channel, typename HostHandlerTraits<decltype(Fn)>::Owner& owner,
          std::string_view name) {
    using Traits = HostHandlerTraits<decltype(Fn)>;
    handlers_[id] =
        Handler{channel, false, name, &owner, [](void* o, std::span<const uint8_t> body) {
                  typename Traits::Record record{};
                  if (!Decode(body, record)) return false;
                  (static_cast<typename Traits::Owner*>(o)->*Fn)(record);
                  return true;
                }};
  }
  // A host extension the server may send on either channel.
  template <auto Fn>
  void OnEither(uint16_t id, typename HostHandlerTraits<decltype(Fn)>::Owner& owner,
                std::string_view name) {
    On<Fn>(id, Channel::Game, owner, name);
    handlers_[id].eitherChannel = true;
  }
  // A message of gMessageTable, on the channel its row names.
  template <auto Fn>
  void On(MsgEnum id, typename HostHandlerTraits<decltype(Fn)>::Owner& owner) {
    On<Fn>(ToWire(id), ChannelOf(id), owner, {});
  }

  void OnInbound(Channel channel, uint16_t id, std::span<const uint8_t> body) override;

  // The records a native host keeps after a match, where the screens read them.
  static void KeepMatchRecords(HeadlessHost& host, const G2HMatchSummary& summary);

  int summaries = 0;  // match summaries taken by the handler the constructor registers

 private:
  using Call = bool (*)(void* owner, std::span<const uint8_t> body);
  struct Handler {
    Channel channel;
    bool eitherChannel;
    std::string_view name;  // a host extension's definition, for the log
    void* owner;
    Call call;
  };
  static Channel ChannelOf(MsgEnum id);
  void Keep(const G2HMatchSummary& summary);

  HeadlessHost& host_;
  InboundSink& next_;
  std::unordered_map<uint16_t, Handler> handlers_;
};

}  // namespace orbit
