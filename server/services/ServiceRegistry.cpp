/*
 * Matches incoming frames to the handler registered for their message id, after checking that the
 * client may send that message on this channel. Add vets each handler against the message table
 * once, and OnFrame relies on this: a stored row is never null and the record has the type the
 * handler casts it to. Each id has one record that its next frame overwrites, so a handler must
 * copy what it wants to keep.
 */
#include "server/services/ServiceRegistry.hpp"

#include <exception>
#include <stdexcept>
#include <string>

#include "orbit/platform/services/Log.hpp"

namespace orbit::server {

namespace {
std::string Describe(uint16_t id, const MessageTableRow* row) {
  std::string text = "msg " + std::to_string(id);
  if (row != nullptr) text += " (" + std::string(row->entry->name) + ")";
  return text;
}
}  // namespace

ServiceRegistry::ServiceRegistry(Log& log, const MessageTable& table) : log_(log), table_(table) {}

void ServiceRegistry::Add(MsgEnum id, TypeTag type, void* service, Call call) {
  const MessageTableRow* row = table_.FindRow(ToWire(id));
  // On erases the request type to a void pointer, so this comparison is what makes its cast back
  // valid.
  if (row == nullptr || row->entry->type != type) {
    throw std::logic_error("handler of msg " + std::to_string(ToWire(id)) +
                           " does not take its definition");
  }
  // emplace leaves an existing entry alone, so the first handler stays registered when a second
  // one throws.
  if (!handlers_.emplace(ToWire(id), Handler{row, service, call, RecordBox(*row->entry)}).second) {
    throw std::logic_error("msg " + std::to_string(ToWire(id)) + " has two handlers");
  }
}

void ServiceRegistry::OnFrame(Connection& connection, uint16_t id, std::span<const uint8_t> body) {
  auto it = handlers_.find(id);
  if (it == handlers_.end()) {
    const MessageTableRow* row = table_.FindRow(id);
    if (row == nullptr) return connection.Close("unknown message id " + std::to_string(id));
    if (!RouteOf(row->name).fromClient) {
      return connection.Close(Describe(id, row) + " is not a client's request");
    }
    if (row->channel != connection.channel()) {
      return connection.Close(Describe(id, row) + " on the wrong channel");
    }
    // Reached only by a proper client request on its own channel, so the connection stays open.
    log_.Print(connection.who() + ": no service for " + Describe(id, row) + " yet; dropped");
    return;
  }
  Handler& h = it->second;
  // Tested before decoding, so a misdirected body never reaches the shared record.
  if (h.row->channel != connection.channel()) {
    return connection.Close(Describe(id, h.row) + " on the wrong channel");
  }
  if (!h.row->entry->decode(body.data(), body.data() + body.size(), h.record.Get()).ok) {
    return connection.Close("body of " + Describe(id, h.row) + " does not decode (" +
                            std::to_string(body.size()) + " bytes)");
  }
  try {
    h.call(h.service, connection, h.record.Get());
  } catch (const std::exception& e) {
    // Handlers answer the failures they know; anything else ends this connection only.
    connection.Close(Describe(id, h.row) + " failed: " + e.what());
  }
}

// Callbacks run in registration order and also for connections that never entered a service.
void ServiceRegistry::OnClosed(Connection& connection) {
  for (auto& callback : closeCallbacks_) callback(connection);
}

}  // namespace orbit::server
