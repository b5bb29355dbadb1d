/*
 * Runs one message at a time through a real runtime and aborts the process when a check on it
 * fails. The constructor subscribes a single re-encoder to every table row. Dispatch points it at
 * the expected row, reads the heap before and after NetworkDispatch, judges the sizes, then
 * compares the log lines and re-encoder calls with the one outcome allowed. Heap growth and bytes
 * received add up over the object's life, so the state and screen limits judge the whole sequence
 * of messages, not one alone.
 */
#include "CheckedRuntime.hpp"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "AllocationCap.hpp"

namespace orbit::fuzz {

namespace {

[[noreturn]] void Fail(const char* what, uint16_t id, size_t bodySize) {
  std::fprintf(stderr, "message %u with a body of %zu bytes: %s\n", id, bodySize, what);
  std::abort();
}

}  // namespace

class CheckedRuntime::LastLineLog final : public Log {
 public:
  void Print(std::string_view line) override {
    ++lines;
    last.assign(line);
  }
  size_t lines = 0;
  std::string last;
};

// Subscribed to every identifier: re-encodes each record it is given.
struct CheckedRuntime::Reencoder {
  void operator()(const EventArg& arg) {
    ++calls;
    // Encoding works on the raw record, so the type must match the row first; a mismatch is only
    // flagged here and Dispatch reports it after the call.
    if (row == nullptr || arg.Type() != row->entry->type) {
      wrongType = true;
      return;
    }
    writer.Clear();
    row->entry->encode(writer, arg.Raw());
  }

  const MessageTableRow* row = nullptr;
  size_t calls = 0;
  bool wrongType = false;
  BinaryWriter writer;
};

CheckedRuntime::CheckedRuntime()
    : log_(std::make_unique<LastLineLog>()), reencoder_(std::make_unique<Reencoder>()) {
  runtime_ = std::make_unique<Runtime>(headless_.Services(*log_));
  for (const MessageTableRow& row : runtime_->net.Table().Rows()) {
    // The subscription gets a raw pointer to the re-encoder. reencoder_ is declared before
    // runtime_ and reencoding_, so it is destroyed after both.
    reencoding_.Add(runtime_->dispatcher.On(row.id, Delegate::Of(reencoder_.get())));
  }
  headless_.journal.Clear();
  headless_.log.Clear();
}

// Defined here because the unique_ptr members need the complete LastLineLog and Reencoder, which
// the header only declares.
CheckedRuntime::~CheckedRuntime() = default;

void CheckedRuntime::Dispatch(uint16_t id, std::span<const uint8_t> input) {
  // The headless host keeps every call and line it receives; that record is the test host's,
  // not the client's, so it must not count against the client's allocations.
  headless_.journal.Clear();
  headless_.log.Clear();
  // The body gets an allocation of its own, so ASan sees any read past its end.
  std::vector<uint8_t> body(input.begin(), input.end());
  BinaryReader reader(body);
  const MessageTableRow* row = runtime_->net.Table().FindRow(id);
  Reencoder& reencoder = *reencoder_;
  reencoder.row = row;
  reencoder.calls = 0;
  size_t linesBefore = log_->lines;
  // Added before the checks, so this body counts towards its own state and screen allowance.
  received_ += body.size();
  size_t stateBefore = StateBytes();
  size_t before = LiveHeapBytes();
  size_t largest = 0;
  {
    AllocationCap cap(kHardCap);
    if (runtime_->NetworkDispatch(id, reader))
      Fail("NetworkDispatch returned true", id, body.size());
    headless_.journal.Clear();
    headless_.log.Clear();
    largest = cap.Largest();
  }
  size_t after = LiveHeapBytes();
  // Signed, because a message may free more than it allocates; a later message then starts from
  // the lower total.
  state_ += static_cast<int64_t>(after) - static_cast<int64_t>(before);
  size_t objects = headless_.gui.GetScene().ObjectCapacity();
  size_t screens = kBytesPerScreenObject * objects;
  // A 100-byte body with 10,000 bytes of state and 10 screen objects may allocate 4096 + 1600 +
  // 20,000 + 40,960 = 66,656 bytes at once.
  size_t cap = kCapBase + kCapPerBodyByte * body.size() + 2 * stateBefore + 2 * screens;
  if (largest > cap) {
    std::fprintf(stderr, "allocation of %zu bytes exceeds the cap of %zu bytes for this body\n",
                 largest, cap);
    Fail("one allocation beyond what the body, the state and the screens justify", id, body.size());
  }
  // The sign is tested first, since a negative total cast to size_t would look enormous. After
  // 1,000 body bytes with no screen objects the limit is 131,072 + 8,000 = 139,072 bytes.
  if (state_ > 0 &&
      static_cast<size_t>(state_) > kStateBase + kStatePerBodyByte * received_ + screens) {
    std::fprintf(stderr,
                 "the client's state grew by %lld bytes over %zu body bytes received, with %zu "
                 "screen objects\n",
                 static_cast<long long>(state_), received_, objects);
    Fail("state grew beyond what the bodies received justify", id, body.size());
  }
  if (objects > kObjectsBase + kObjectsPerBodyByte * received_) {
    std::fprintf(stderr, "the screens hold %zu objects over %zu body bytes received\n", objects,
                 received_);
    Fail("screen objects grew beyond what the bodies received justify", id, body.size());
  }
  size_t newLines = log_->lines - linesBefore;
  if (reencoder.wrongType) Fail("fired with a record of another type", id, body.size());
  if (row == nullptr) {
    if (reencoder.calls != 0 || newLines != 1 ||
        log_->last != "Can't find rev msg " + std::to_string(id)) {
      Fail("unknown identifier not logged alone", id, body.size());
    }
    return;
  }
  if (reencoder.calls == 0) {
    if (newLines != 1 || !log_->last.starts_with("Dropped msg ")) {
      Fail("undecodable body not logged alone", id, body.size());
    }
    return;
  }
  // Managers subscribed to the message may log what they do with it; only the count matters.
  if (reencoder.calls != 1) Fail("dispatched but not once", id, body.size());
  // Bytes left unread after the record are accepted: with a 10-byte body and 3 remaining, only the
  // first 7 are compared. The size test below comes before std::equal, which keeps the comparison
  // inside the body.
  size_t consumed = body.size() - reader.Remaining();
  std::span<const uint8_t> encoded = reencoder.writer.Bytes();
  if (reencoder.writer.Failed() || encoded.size() != consumed ||
      !std::equal(encoded.begin(), encoded.end(), body.begin())) {
    Fail("record does not encode back to the bytes it was read from", id, body.size());
  }
}

bool ResolveMessage(std::string_view text, uint16_t& id) {
  const MessageTable& table = gMessageTable();
  unsigned number = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The whole text must be a number of 16 bits to count as an identifier. "12x" and "70000" go on
  // to the name lookup, while a number in range without a row fails at once. id is left untouched
  // on failure.
  if (ec == std::errc{} && end == text.data() + text.size() && number <= 0xFFFF) {
    if (table.FindRow(static_cast<uint16_t>(number)) == nullptr) return false;
    id = static_cast<uint16_t>(number);
    return true;
  }
  const MessageTableRow* row = table.FindByName(text);
  if (row == nullptr) return false;
  id = ToWire(row->id);
  return true;
}

}  // namespace orbit::fuzz
