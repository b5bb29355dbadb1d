#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <unordered_map>
#include <vector>

#include "orbit/protocol/CodecEntryFace.hpp"
#include "orbit/protocol/MessageTable.hpp"
#include "server/net/Connection.hpp"

namespace orbit {
class Log;
}

namespace orbit::server {

template <class>
struct HandlerTraits;
template <class S, class R>
struct HandlerTraits<void (S::*)(Connection&, const R&)> {
  using Service = S;
  using Request = R;
};

// One handler per message identifier, over the client's own codec entries (gMessageTable). A
// frame is decoded into a record kept per identifier and handed to its handler. What cannot be
// served costs its connection only, which is logged and closed: an identifier without a codec
// entry, one that is no request of a client, one on the wrong channel, a body that does not
// decode. A request the server has no service for yet is logged and dropped.
class ServiceRegistry final : public FrameHandler {
 public:
  explicit ServiceRegistry(Log& log, const MessageTable& table = gMessageTable());

  // Fn is `void (Service::*)(Connection&, const Request&)`; Request must be the definition of
  // the identifier's codec entry.
  template <auto Fn>
  void On(MsgEnum id, typename HandlerTraits<decltype(Fn)>::Service& service) {
    using Traits = HandlerTraits<decltype(Fn)>;
    Add(id, TypeTagOf<typename Traits::Request>(), &service,
        [](void* s, Connection& c, const void* record) {
          (static_cast<typename Traits::Service*>(s)->*Fn)(
              c, *static_cast<const typename Traits::Request*>(record));
        });
  }
  // Called for every connection that closes (per-connection state of the services).
  void OnClose(std::function<void(Connection&)> callback) {
    closeCallbacks_.push_back(std::move(callback));
  }

  bool Handles(uint16_t id) const { return handlers_.contains(id); }

  void OnFrame(Connection& connection, uint16_t id, std::span<const uint8_t> body) override;
  void OnClosed(Connection& connection) override;

 private:
  using Call = void (*)(void* service, Connection& c, const void* record);
  struct Handler {
    const MessageTableRow* row;
    void* service;
    Call call;
    RecordBox record;
  };
  void Add(MsgEnum id, TypeTag type, void* service, Call call);

  Log& log_;
  const MessageTable& table_;
  std::unordered_map<uint16_t, Handler> handlers_;
  std::vector<std::function<void(Connection&)>> closeCallbacks_;
};

}  // namespace orbit::server
