#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <vector>

#include "orbit/platform/services/HostTransport.hpp"

namespace orbit::host {

enum class Direction : uint8_t { In, Out };

// One message that crossed the host's link, with the host clock's time. The body points into
// the history; it stays valid until the history trims the batch that holds it.
struct TrafficEntry {
  uint64_t seq = 0;  // counts every entry the history has held, from 0
  int64_t timeMs = 0;
  Direction direction = Direction::In;
  Channel channel = Channel::Game;
  uint16_t id = 0;
  std::span<const uint8_t> body;
};

// The messages in and out, bounded by the bytes it holds. Inbound batches are adopted as the
// link filled them (no copy: the buffer itself joins the history, and a trimmed one goes back
// to the link for its next batch); outbound frames are copied in. Trimming drops whole batches,
// oldest first, and happens only in Trim, so entries being delivered never move.
class TrafficHistory {
 public:
  explicit TrafficHistory(size_t maxBytes) : maxBytes_(maxBytes) {}

  // Takes an inbound batch (TcpTransport's AppendInbound format) and gives back in `batch` an
  // empty buffer, a trimmed one when there is one. Frames of `skipId` (the heartbeat's answer)
  // get no entry. Returns the number of entries added.
  size_t AdoptInbound(std::vector<uint8_t>& batch, int64_t timeMs, uint16_t skipId);
  // Copies one frame in.
  const TrafficEntry& Add(Direction direction, Channel channel, uint16_t id,
                          std::span<const uint8_t> body, int64_t timeMs);
  // Drops the oldest batches while the history holds more than its bound (the newest stays).
  void Trim();

  size_t Size() const { return entries_.size(); }
  const TrafficEntry& operator[](size_t i) const { return entries_[i]; }
  // The sequence number the next entry will get: a mark for "since".
  uint64_t NextSeq() const { return nextSeq_; }
  // The index of the first entry at or after seq (Size() when none).
  size_t IndexOf(uint64_t seq) const;
  size_t HeldBytes() const { return heldBytes_; }

 private:
  struct Batch {
    std::vector<uint8_t> bytes;
    size_t entries = 0;
  };
  void AddEntry(Direction direction, Channel channel, uint16_t id, std::span<const uint8_t> body,
                int64_t timeMs);

  size_t maxBytes_;
  size_t heldBytes_ = 0;
  uint64_t nextSeq_ = 0;
  std::deque<Batch> batches_;
  std::deque<TrafficEntry> entries_;
  std::vector<uint8_t> spare_;  // a trimmed batch's buffer, for the link's next batch
};

}  // namespace orbit::host
