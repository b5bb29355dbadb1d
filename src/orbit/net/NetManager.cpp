/*
 * Routes messages between wire identifiers and typed records. An inbound identifier leads through
 * a two-level index to a table row, whose slot holds a reusable record and the subscribers; the
 * body is decoded into that record and fired. Outbound, the same row supplies the encoder, and the
 * bytes go to the transport. Slots are sized once in the constructor, so a slot reference stays
 * good while subscribers dispatch further messages.
 */
#include "orbit/net/NetManager.hpp"

#include "orbit/util/TextFormat.hpp"

namespace orbit {

NetManager::NetManager(LEventDispatcher& dispatcher, HostTransport& transport, Log& log,
                       const MessageTable& table)
    : dispatcher_(dispatcher),
      transport_(transport),
      log_(log),
      table_(table),
      slots_(table.Rows().size()) {
  std::span<const MessageTableRow> rows = table.Rows();
  // Row numbers are stored in 16 bits and 0xFFFF means no row, so the table must stay below that
  // length.
  if (rows.size() >= kNoRow) throw std::length_error("message table too long to index");
  for (size_t i = 0; i < rows.size(); ++i) {
    uint16_t id = ToWire(rows[i].id);
    uint16_t& page = pageOf_[id / kPage];
    if (page == 0) {
      pages_.emplace_back();
      pages_.back().fill(kNoRow);
      page = static_cast<uint16_t>(pages_.size());
    }
    // Identifier 515 uses the page for 515 / 256 = 2, at place 3; page numbers are stored plus
    // one, so zero can mean no page.
    pages_[page - 1u][id % kPage] = static_cast<uint16_t>(i);
  }
}

void NetManager::MakeSlot(size_t index) {
  const MessageTableRow& row = table_.Rows()[index];
  slots_[index].record = RecordBox(*row.entry);
  slots_[index].subscribers = dispatcher_.SubscribersOf(row.id);
}

NetManager::Slot& NetManager::SlotOf(uint16_t id, TypeTag type) {
  size_t index = RowIndex(id);
  const CodecEntry* entry = index == kNoRow ? nullptr : table_.Rows()[index].entry;
  // KeepLast's swap casts untyped pointers, so the type has to be proved here first.
  if (entry == nullptr || entry->type != type) {
    throw SendError("Can't keep msg " + U64ToText(id) + ": no codec entry of that record");
  }
  if (!slots_[index].record) MakeSlot(index);
  return slots_[index];
}

void NetManager::OnMessage(uint16_t id, BinaryReader& reader) {
  size_t index = RowIndex(id);
  if (index == kNoRow) [[unlikely]] {
    LogUnknown(id);
    return;
  }
  Slot& slot = slots_[index];
  if (!slot.record) [[unlikely]]
    MakeSlot(index);
  // Subscribers further up the stack still hold the shared record; decoding into it would change
  // it under them.
  if (slot.inUse) [[unlikely]] {
    DeliverNested(slot, id, reader);
    return;
  }
  Deliver(slot, id, reader, slot.record.Get());
}

// A record is read whole before anyone sees it; a subscriber that dispatches the same
// identifier again meanwhile gets a record of its own.
void NetManager::DeliverNested(Slot& slot, uint16_t id, BinaryReader& reader) {
  RecordBox own(*slot.record.Entry());
  Deliver(slot, id, reader, own.Get());
}

void NetManager::LogUnknown(uint16_t id) {
  log_.Print("Can't find rev msg " + U64ToText(id));
}

void NetManager::LogDropped(uint16_t id, const CodecEntry& entry) {
  log_.Print("Dropped msg " + U64ToText(id) + " (" + std::string(entry.name) +
             "): body too short for its fields");
}

bool NetManager::SendRecord(Channel channel, uint16_t id, const void* record, TypeTag type) {
  size_t index = RowIndex(id);
  const CodecEntry* entry = index == kNoRow ? nullptr : table_.Rows()[index].entry;
  if (entry == nullptr) throw SendError("Can't find send msg " + U64ToText(id));
  // The encoder reads through a bare pointer, so a wrong type must be stopped before it runs.
  if (entry->type != type) {
    throw SendError("Can't send msg " + U64ToText(id) + ": the record is not a " +
                    std::string(entry->name));
  }
  writer_.Clear();
  entry->encode(writer_, record);
  if (writer_.Failed()) {
    log_.Print("Can't send msg " + U64ToText(id) + " (" + std::string(entry->name) +
               "): a text or list is longer than 65535");
    return false;
  }
  transport_.Send(channel, id, writer_.Bytes());
  return true;
}

void NetManager::RequestRecord(Channel channel, uint16_t id, const void* record, TypeTag type,
                               MsgEnum answer, Delegate callback) {
  bool added = dispatcher_.Once(answer, callback);
  // Only a registration this call added is taken back; when Once reports none, nothing is
  // cancelled.
  if (!SendRecord(channel, id, record, type) && added) dispatcher_.CancelOnce(answer, callback);
}

bool NetworkDispatch(NetManager& net, uint16_t id, BinaryReader& reader) {
  net.OnMessage(id, reader);
  return false;
}

}  // namespace orbit
