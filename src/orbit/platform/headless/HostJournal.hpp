#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "orbit/platform/services/Color.hpp"
#include "orbit/platform/services/HostTransport.hpp"
#include "orbit/text/NumberText.hpp"

namespace orbit {

// What the headless host saw, as typed records in the order they happened. One sequence
// number runs through every kind, so "A happened before B" holds across kinds: a notice and
// the message it caused, a refused click and the log line after it. The text journal (the
// host's calls, one line each: "EntityManager.GetLivedNum()") and the log are views of these
// records, rendered when a record is added; tests assert on them and the lobby shell prints
// them. Nothing reads a record back from its text.

// A host call or property write with no record type of its own: "target(a, b)",
// "target = value".
struct CallRecord {
  std::string text;
};

enum class NoticeLayer : uint8_t {
  Floating,  // FloatTextMgr
  Overlay,   // UHUDTextMgr, the match overlay
};
struct NoticeRecord {
  NoticeLayer layer = NoticeLayer::Floating;
  std::string text;
  int size = 0;
  Color color;
};

struct DialogRecord {
  std::string content;
  std::string confirmText;
  std::string cancelText;
};

enum class ScreenOp : uint8_t { Open, OpenTop, Close, Remove };
struct ScreenRecord {
  ScreenOp op = ScreenOp::Open;
  std::string screenId;
};

// The skin preview's host calls: the holder emptied, a model put in it, its layer set.
enum class PreviewOp : uint8_t { Clear, Model, Layer };
struct PreviewRecord {
  PreviewOp op = PreviewOp::Clear;
  std::string object;     // the holder (Model, Clear) or the transform (Layer)
  std::string modelPath;  // Model
  int layer = 0;          // Layer
};

struct ClipboardRecord {
  std::string text;
};

// A player's setting written ("ClientConfig.IsMusicOn" = "true").
struct PreferenceRecord {
  std::string key;
  std::string value;
};

// Why the input simulator refused an action.
enum class InputRefusal : uint8_t {
  NotFound,       // no widget at the path
  Hidden,         // the widget or a parent is hidden
  NoComponent,    // the widget lacks what the action needs (detail: the component's name)
  Disabled,       // a button that is not interactable
  GroupNeedsOne,  // a chosen toggle of a group cannot be turned off
  NoDialog,       // confirm or cancel with no dialog open
};
std::string_view InputRefusalText(InputRefusal reason);
struct RefusalRecord {
  std::string screenId;
  std::string path;
  InputRefusal reason = InputRefusal::NotFound;
  std::string detail;
  // "Menu/X Btn is hidden", as the shell and the log say it.
  std::string Text() const;
};

// A value fired with a named event: none, a flag, a whole number, a number, a text, or a
// record of another type (OtherValue).
struct OtherValue {
  friend bool operator==(const OtherValue&, const OtherValue&) = default;
};
using EventValue = std::variant<std::monostate, bool, int64_t, double, std::string, OtherValue>;
// The text of a fired value, the runtime's (EventValue) and the host's own events' alike:
// "none", "true" or "false", the shortest number, the text, "(a record)".
template <class Value>
std::string ValueText(const Value& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, bool>) {
          return std::string(BoolText(v));
        } else if constexpr (std::is_arithmetic_v<T>) {
          return FormatNumber(v);
        } else if constexpr (std::is_same_v<T, std::string>) {
          return v;
        } else if constexpr (std::is_same_v<T, OtherValue>) {
          return "(a record)";
        } else {
          return "none";
        }
      },
      value);
}
struct EventRecord {
  std::string name;
  EventValue value;
};

struct LogRecord {
  std::string line;
};

enum class MessageDirection : uint8_t { In, Out };
// A message the host's link carried. The body stays where the link's traffic history keeps
// it (`traffic` is its sequence number there); the journal copies no bytes.
struct MessageRecord {
  MessageDirection direction = MessageDirection::In;
  Channel channel = Channel::Game;
  uint16_t id = 0;
  uint32_t size = 0;
  uint64_t traffic = 0;
};

using RecordBody = std::variant<CallRecord, NoticeRecord, DialogRecord, ScreenRecord, PreviewRecord,
                                ClipboardRecord, PreferenceRecord, RefusalRecord, EventRecord,
                                LogRecord, MessageRecord>;

struct JournalRecord {
  uint64_t seq = 0;
  RecordBody body;
  template <class T>
  const T* As() const {
    return std::get_if<T>(&body);
  }
};

// The record's line in its view, or empty for a kind in neither view (events, messages).
std::string RecordText(const RecordBody& body);
// The text journal's kinds (the host's calls) and the log's (its lines and input refusals).
bool InTextJournal(const RecordBody& body);
bool InLog(const RecordBody& body);

class HostJournal {
 public:
  // Appends a record; returns its sequence number.
  uint64_t Add(RecordBody body);
  // A host call given as its line.
  void Record(std::string line) { Add(CallRecord{std::move(line)}); }
  // "target(a, b)": a call of a host operation with its arguments as text.
  void Call(std::string_view target, std::initializer_list<std::string_view> args = {});
  // "target = value": a host property written.
  void Set(std::string_view target, std::string_view value);
  void Log(std::string_view line) { Add(LogRecord{std::string(line)}); }

  // Every record kept, oldest first.
  const std::deque<JournalRecord>& Records() const { return records_; }
  // The sequence number the next record gets.
  uint64_t NextSeq() const { return nextSeq_; }
  // A journal that follows another (a restarted host) goes on from its numbers.
  void ContinueFrom(uint64_t seq) {
    if (seq > nextSeq_) nextSeq_ = seq;
  }
  // Each record of type T numbered from `fromSeq` on, oldest first (found by its number:
  // the records are in order).
  template <class T, class F>
  void ForEachSince(uint64_t fromSeq, F&& visit) const {
    auto it = std::lower_bound(records_.begin(), records_.end(), fromSeq,
                               [](const JournalRecord& r, uint64_t seq) { return r.seq < seq; });
    for (; it != records_.end(); ++it) {
      if (const T* typed = std::get_if<T>(&it->body)) visit(*typed, it->seq);
    }
  }

  // The text journal: the host's calls since the last Clear, one line each.
  const std::vector<std::string>& Lines() const { return lines_; }
  // Forgets the host's calls (their records and lines); the other kinds stay.
  void Clear();
  bool Contains(std::string_view line) const;

  // The log: its lines and the input refusals since the last ClearLog.
  const std::vector<std::string>& LogLines() const { return logLines_; }
  void ClearLog();

 private:
  // Adding may come from another thread (a transport's log line); reading is the host's.
  std::mutex adding_;
  std::deque<JournalRecord> records_;  // a deque: appending never moves or copies the rest
  std::vector<std::string> lines_;
  std::vector<std::string> logLines_;
  uint64_t nextSeq_ = 1;
};

}  // namespace orbit
