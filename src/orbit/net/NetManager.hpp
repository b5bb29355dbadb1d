#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "orbit/platform/services/HostTransport.hpp"
#include "orbit/platform/services/Log.hpp"
#include "orbit/protocol/CodecEntryFace.hpp"
#include "orbit/protocol/MessageTable.hpp"
#include "orbit/reflect/FieldList.hpp"
#include "orbit/util/BinaryReader.hpp"
#include "orbit/util/BinaryWriter.hpp"
#include "orbit/util/LEventDispatcher.hpp"

namespace orbit {

// Raised by a send whose identifier has no codec entry (or whose record is of another type):
// the one failure that travels to the caller.
class SendError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Joins the host transport to the dispatcher through gMessageTable. Inbound, a body is decoded
// into a record and fired under its identifier; one that fails to decode is logged and dropped.
// Outbound, a record is encoded (defaults are the record's own member initialisers) into one
// reused writer and handed to the transport.
class NetManager {
 public:
  NetManager(LEventDispatcher& dispatcher, HostTransport& transport, Log& log,
             const MessageTable& table = gMessageTable());
  NetManager(const NetManager&) = delete;
  NetManager& operator=(const NetManager&) = delete;

  void OnMessage(uint16_t id, BinaryReader& reader);

  template <Record T>
  void Send(MsgEnum id, const T& record) {
    SendRecord(Channel::Game, ToWire(id), &record, TypeTagOf<T>());
  }
  template <Record T>
  void SendIM(MsgEnum id, const T& record) {
    SendRecord(Channel::IM, ToWire(id), &record, TypeTagOf<T>());
  }
  // Registers the one-shot answer handler first, then sends. A send refused with SendError
  // leaves the handler pending; one dropped for its size (logged) takes the handler back, so
  // no unrelated answer of that identifier runs it.
  template <Record T>
  void Request(MsgEnum id, const T& record, MsgEnum answer, Delegate callback) {
    RequestRecord(Channel::Game, ToWire(id), &record, TypeTagOf<T>(), answer, callback);
  }
  template <Record T>
  void RequestIM(MsgEnum id, const T& record, MsgEnum answer, Delegate callback) {
    RequestRecord(Channel::IM, ToWire(id), &record, TypeTagOf<T>(), answer, callback);
  }

  // After the subscribers of `id` have seen a record, swaps it into `*into`: the keeper holds
  // the last record of that identifier without a copy, and the next one decodes into the
  // storage the keeper gave up (so neither allocates once both have grown). One keeper an
  // identifier; nullptr ends the keeping, which the keeper does before it goes. Throws
  // SendError when the identifier has no codec entry of type T.
  template <Record T>
  void KeepLast(MsgEnum id, T* into) {
    Slot& slot = SlotOf(ToWire(id), TypeTagOf<T>());
    slot.keeper = into;
    slot.keep = [](void* record, void* keeper) {
      using std::swap;
      swap(*static_cast<T*>(record), *static_cast<T*>(keeper));
    };
  }

  // Type-erased send, for tools that hold a record of the entry's type behind a pointer. False
  // when the record could not be written (a text or list longer than 65535; logged).
  bool SendRecord(Channel channel, uint16_t id, const void* record, TypeTag type);

  const MessageTable& Table() const { return table_; }

 private:
  struct Slot {
    RecordBox record;
    LEventDispatcher::Subscribers subscribers;  // of the row's identifier
    bool inUse = false;
    void* keeper = nullptr;  // KeepLast's record, swapped with each record dispatched
    void (*keep)(void* record, void* keeper) = nullptr;
  };
  // The row of an identifier through two direct indexes, as the dispatcher finds a key.
  static constexpr size_t kPage = 256;
  static constexpr uint16_t kNoRow = 0xFFFF;
  size_t RowIndex(uint16_t id) const {
    uint16_t page = pageOf_[id / kPage];
    return page == 0 ? kNoRow : pages_[page - 1u][id % kPage];
  }
  void MakeSlot(size_t index);
  // The slot of an identifier whose entry is of `type`, made if need be; SendError otherwise.
  Slot& SlotOf(uint16_t id, TypeTag type);
  // Decodes into record and fires the row's subscribers: the path of every message.
  void Deliver(Slot& slot, uint16_t id, BinaryReader& reader, void* record) {
    const CodecEntry& entry = *slot.record.Entry();
    ReadCursor cursor = reader.Cursor();
    DecodeEnd read = entry.decode(cursor.pos, cursor.end, record);
    reader.Commit(ReadCursor{read.pos, cursor.end}, read.ok);
    if (!read.ok) [[unlikely]] {
      LogDropped(id, entry);
      return;
    }
    bool wasInUse = slot.inUse;
    slot.inUse = true;
    struct Release {
      Slot& slot;
      bool keep;
      ~Release() { slot.inUse = keep; }
    } release{slot, wasInUse};
    dispatcher_.Fire(slot.subscribers, EventArg::Erased(record, entry.type));
    if (slot.keeper != nullptr) [[unlikely]]
      slot.keep(record, slot.keeper);
  }
  // The rare paths, out of line so that the common one keeps a small frame.
  [[gnu::noinline]] void DeliverNested(Slot& slot, uint16_t id, BinaryReader& reader);
  [[gnu::cold, gnu::noinline]] void LogUnknown(uint16_t id);
  [[gnu::cold, gnu::noinline]] void LogDropped(uint16_t id, const CodecEntry& entry);
  void RequestRecord(Channel channel, uint16_t id, const void* record, TypeTag type, MsgEnum answer,
                     Delegate callback);

  LEventDispatcher& dispatcher_;
  HostTransport& transport_;
  Log& log_;
  const MessageTable& table_;
  BinaryWriter writer_;
  std::vector<Slot> slots_;                         // per table row, made at its first message
  std::array<uint16_t, 65536 / kPage> pageOf_{};    // 1 + the page of a high byte; 0: none
  std::vector<std::array<uint16_t, kPage>> pages_;  // the row of each low byte, or kNoRow
};

// The host's entry for every inbound message: forwards to NetManager.OnMessage and returns
// false, so the host always goes on with its own handling.
bool NetworkDispatch(NetManager& net, uint16_t id, BinaryReader& reader);

}  // namespace orbit
