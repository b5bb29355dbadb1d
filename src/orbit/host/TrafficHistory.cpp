/*
 * Keeps message bytes in a queue of batches and their descriptions in a second queue whose spans
 * point into the first. Both grow only at the back and shrink only at the front, in step, so a
 * batch's entry count is enough to find its entries. Sequence numbers follow the same order, which
 * turns a lookup by number into a subtraction.
 */
#include "orbit/host/TrafficHistory.hpp"

#include "orbit/transport/tcp/TcpTransport.hpp"

namespace orbit::host {

size_t TrafficHistory::AdoptInbound(std::vector<uint8_t>& batch, int64_t timeMs, uint16_t skipId) {
  if (batch.empty()) return 0;
  Batch& kept = batches_.emplace_back();
  kept.bytes.swap(batch);
  // The caller's buffer now belongs to the history, so it gets the spare one; clear empties that
  // but keeps its capacity.
  batch.swap(spare_);
  batch.clear();
  // Capacity, not size, is counted, and Trim subtracts the same figure because a kept buffer never
  // grows.
  heldBytes_ += kept.bytes.capacity();
  size_t before = entries_.size();
  ForEachInbound(kept.bytes, [&](Channel channel, uint16_t id, std::span<const uint8_t> body) {
    if (id == skipId) return;
    AddEntry(Direction::In, channel, id, body, timeMs);
  });
  kept.entries = entries_.size() - before;
  return kept.entries;
}

const TrafficEntry& TrafficHistory::Add(Direction direction, Channel channel, uint16_t id,
                                        std::span<const uint8_t> body, int64_t timeMs) {
  Batch& kept = batches_.emplace_back();
  kept.bytes.assign(body.begin(), body.end());
  kept.entries = 1;
  heldBytes_ += kept.bytes.capacity();
  AddEntry(direction, channel, id, kept.bytes, timeMs);
  return entries_.back();
}

void TrafficHistory::AddEntry(Direction direction, Channel channel, uint16_t id,
                              std::span<const uint8_t> body, int64_t timeMs) {
  entries_.push_back(TrafficEntry{nextSeq_++, timeMs, direction, channel, id, body});
}

void TrafficHistory::Trim() {
  while (heldBytes_ > maxBytes_ && batches_.size() > 1) {
    Batch& oldest = batches_.front();
    heldBytes_ -= oldest.bytes.capacity();
    entries_.erase(entries_.begin(),
                   entries_.begin() + static_cast<std::ptrdiff_t>(oldest.entries));
    // The biggest buffer seen is the one worth keeping for the link.
    if (oldest.bytes.capacity() > spare_.capacity()) spare_.swap(oldest.bytes);
    batches_.pop_front();
  }
}

size_t TrafficHistory::IndexOf(uint64_t seq) const {
  if (entries_.empty() || seq <= entries_.front().seq) return 0;
  // With 50 entries from 100 on, 120 gives index 20, and 150 or more gives 50, the end.
  uint64_t offset = seq - entries_.front().seq;
  return offset >= entries_.size() ? entries_.size() : static_cast<size_t>(offset);
}

}  // namespace orbit::host
