// The expectations of what happened since the last command that acted, read from the host
// journal's records in their one sequence; and those of the state and the line before.
#include <algorithm>
#include <functional>

#include "Commands.hpp"
#include "orbit/host/HostLink.hpp"
#include "orbit/text/NumberText.hpp"

namespace orbit::lobby {

namespace {

// A check turns its arguments into two functions, one that picks and prints the records of its
// kind and one that tests a record, and walks the journal with them from the mark of the last
// command that acted. Expectations of something present go through InOrder, which on success moves
// the order cursor the next ordered line starts from. Expectations of absence go through
// NoneSince, and NoticeCount counts for itself; neither looks at the cursor or moves it.
// StateShows and LineFailed read the lobby instead of the journal. An unmet expectation is thrown
// as Unmet, and a check that returns has passed.
constexpr size_t kMostShown = 12;  // records a failed expectation lists

// Whether a record is of the kind looked for (its text then) and whether it is the one.
using Describe = std::function<std::optional<std::string>(const RecordBody&)>;
using Matches = std::function<bool(const RecordBody&)>;

// Makes a Describe from a formatter for one record type. A record of another type gives nullopt,
// which InOrder takes as "not of this kind": it is neither matched nor listed.
template <class T>
Describe Of(std::function<std::string(const T&)> text) {
  // The formatter is captured by value, because the parameter is gone by the time the returned
  // function runs.
  return [text](const RecordBody& body) -> std::optional<std::string> {
    if (const T* typed = std::get_if<T>(&body)) return text(*typed);
    return std::nullopt;
  };
}

// Makes a Matches from a test on one record type. The tests passed in mostly capture the check's
// locals by reference, so the result must be used before that check returns.
template <class T>
Matches Where(std::function<bool(const T&)> test) {
  return [test](const RecordBody& body) {
    const T* typed = std::get_if<T>(&body);
    // The null test comes first, so the typed test never sees a record of another type.
    return typed != nullptr && test(*typed);
  };
}

// Visits the records from the mark to the journal's end, oldest first. The visitor has no way to
// stop the walk, so one that is done must ignore the rest itself.
template <class F>
void ForEachSinceMark(Lobby& lobby, F&& visit) {
  const auto& records = lobby.Host().journal.Records();
  // The binary search relies on the records being in rising seq order. The mark itself is included
  // and need not exist: with seqs 5, 6, 9 and a mark of 7 the walk starts at 9, and with a mark of
  // 10 it visits nothing.
  auto it = std::lower_bound(records.begin(), records.end(), lobby.JournalMark(),
                             [](const JournalRecord& r, uint64_t seq) { return r.seq < seq; });
  for (; it != records.end(); ++it) visit(*it);
}

// What was there, a record a line ("there were:"), or on one line ("shown: a, b") for short
// records such as notices.
enum class Listing { Lines, Inline };

// Writes the second half of a failure message. Only the first kMostShown entries are printed, but
// the rest are counted: 15 records give 12 and "and 3 more".
std::string Listed(const std::vector<std::string>& seen, Listing listing = Listing::Lines) {
  if (seen.empty()) return "there was none";
  if (listing == Listing::Inline) {
    std::string text = "shown:";
    for (size_t i = 0; i < seen.size() && i < kMostShown; ++i) {
      text += (i == 0 ? " " : ", ") + seen[i];
    }
    // The subtraction is unsigned, so it is done only once the size is known to be above
    // kMostShown; otherwise it would wrap to a huge number.
    return seen.size() > kMostShown
               ? text + " and " + FormatNumber(seen.size() - kMostShown) + " more"
               : text;
  }
  std::string text = "there were:";
  for (size_t i = 0; i < seen.size() && i < kMostShown; ++i) text += "\n  " + seen[i];
  if (seen.size() > kMostShown)
    text += "\n  and " + FormatNumber(seen.size() - kMostShown) + " more";
  return text;
}

// An ordered expectation: the first record of the kind that matches, at or after the record
// the last ordered line matched (a record is not used up, but order is kept).
void InOrder(Lobby& lobby, std::string_view expected, const Describe& describe,
             const Matches& matches, Listing listing = Listing::Lines) {
  // Records of the right kind that did not satisfy the line, kept for the failure message; a
  // success drops them.
  std::vector<std::string> seen;
  // Set when a record matched but lies before the cursor, so that the message can blame the order
  // and not the content.
  bool earlier = false;
  std::optional<uint64_t> found;
  ForEachSinceMark(lobby, [&](const JournalRecord& record) {
    // Keeps the first match: later records would otherwise overwrite it and push the cursor too
    // far.
    if (found) return;
    std::optional<std::string> text = describe(record.body);
    if (!text) return;
    // Strictly before: with the cursor at 8, record 7 is too early, but record 8 can match again,
    // so two lines may check different sides of one record.
    bool before = record.seq < lobby.OrderCursor();
    if (matches(record.body)) {
      if (!before) {
        found = record.seq;
        return;
      }
      earlier = true;
    }
    // A match that came too early is listed too, with a note, since the reader would otherwise see
    // the wanted text in the list and not know why it failed.
    seen.push_back(*text + (before ? " (before the record the line before matched)" : ""));
  });
  if (found) {
    // The cursor is moved only here, on success, so a failed line leaves the order as it was for
    // the next one.
    lobby.MatchedRecord(*found);
    return;
  }
  throw Unmet("expected " + std::string(expected) + " since the last action" +
              (earlier ? ", after what the line before matched" : "") + "; " +
              Listed(seen, listing));
}

// A negative expectation: no record of the kind that matches since the last action.
void NoneSince(Lobby& lobby, std::string_view expected, const Describe& describe,
               const Matches& matches) {
  // The whole stretch since the mark counts, including records before the order cursor, so an
  // absence check gives the same answer wherever it stands among the ordered lines.
  std::vector<std::string> seen;
  ForEachSinceMark(lobby, [&](const JournalRecord& record) {
    // Only matches decides. The description serves the message, and an empty one stands in if
    // describe does not know the record.
    if (matches(record.body)) seen.push_back(describe(record.body).value_or(""));
  });
  if (!seen.empty()) {
    throw Unmet("expected " + std::string(expected) + " since the last action; " + Listed(seen));
  }
}

// "\"Bought\" #FFFFFF", with the size when an expectation names one.
std::string NoticeText(const NoticeRecord& notice, bool withSize) {
  return Quoted(notice.text) + " " + notice.color.ToHex() +
         (withSize ? " " + FormatNumber(notice.size) : "");
}

// The layer is part of the kind, so a failed floating notice check does not list overlay notices
// as what was there, and the other way round.
Describe NoticesOn(NoticeLayer layer, bool withSize = false) {
  return [layer, withSize](const RecordBody& body) -> std::optional<std::string> {
    const NoticeRecord* n = std::get_if<NoticeRecord>(&body);
    if (n == nullptr || n->layer != layer) return std::nullopt;
    return NoticeText(*n, withSize);
  };
}

// Content and both labels on one line, as in "Leave?" (Yes / No).
std::string DialogText(const DialogRecord& d) {
  return Quoted(d.content) + " (" + d.confirmText + " / " + d.cancelText + ")";
}

// Describes a record by its RecordText when the predicate accepts it. JournalLine and LogLine then
// match on this same text, so what a failure lists is what was compared.
Describe Lines(bool (*in)(const RecordBody&)) {
  return [in](const RecordBody& body) -> std::optional<std::string> {
    if (!in(body)) return std::nullopt;
    return RecordText(body);
  };
}

// The messages one way (and on one channel when named), as `msgs` describes them.
struct MessageQuery {
  MessageDirection direction;
  std::optional<Channel> channel;
  const MessageTableRow* row = nullptr;  // null: any message
  // An empty object asks nothing of the fields.
  Json fields = Json::object();
  std::string expected;
};

// Reads [channel] MESSAGE [JSON] when named, and no words at all otherwise. The result carries
// both the filter and the wording for the message.
MessageQuery ReadMessageQuery(Arguments& args, MessageDirection direction, bool named) {
  MessageQuery query{direction, std::nullopt};
  std::string word = named ? args.Word() : std::string();
  // The channel is optional, so the first word is tried as one and a second is read only if it
  // was. Both "im" and "relation" select Channel::IM.
  if (word == "game" || word == "im" || word == "relation") {
    query.channel = word == "game" ? Channel::Game : Channel::IM;
    word = args.Word();
  }
  if (named) {
    std::string error;
    query.row = FindMessage(word, error);
    // An unknown name is a bad line and not an unmet expectation; otherwise a misspelt message in
    // a "no sent" line would pass because nothing matches it.
    if (query.row == nullptr) throw BadLine(error);
    std::optional<std::string> json = args.OptionalRest();
    if (json) query.fields = ParseJsonArgument(*json);
  } else {
    args.End();
  }
  // Also used behind "no " for the negative form, so it must read well both ways: "X sent" and "no
  // X sent".
  query.expected = std::string(query.row != nullptr ? query.row->name : "a message") +
                   (direction == MessageDirection::Out ? " sent" : " received") +
                   (query.channel ? " on " + std::string(host::ChannelName(*query.channel)) : "") +
                   (query.fields.empty() ? "" : " " + query.fields.dump());
  return query;
}

// EventFired compares VALUE with the same ValueText, so a value can be copied from a failure
// message into the script.
std::string EventText(const EventRecord& e) {
  return e.name + " " + ValueText(e.value);
}

}  // namespace

// COLOR and SIZE go by position, so a size can be given only after a colour. A part left out
// accepts anything.
void checks::NoticeOn(Lobby& lobby, Arguments& args, NoticeLayer layer, std::string_view what) {
  std::string text = args.Word();
  std::optional<std::string> color = args.Optional();
  // Replaced by its normal form, so "red" is compared, and shown in the message, as "#FF0000".
  if (color) color = ColorArgument(args, *color);
  std::optional<std::string> sizeText = args.Optional();
  args.End();
  std::optional<int64_t> size;
  if (sizeText) size = args.Number(*sizeText, 0, INT32_MAX, "a size");
  std::string expected = std::string(what) + " " + Quoted(text) + (color ? " " + *color : "") +
                         (size ? " " + FormatNumber(*size) : "");
  // Sizes are listed only when one was asked for, so a mismatch in size is visible and other
  // failures stay short.
  InOrder(lobby, expected, NoticesOn(layer, size.has_value()),
          Where<NoticeRecord>([&](const NoticeRecord& n) {
            return n.layer == layer && n.text == text && (!color || ColorIs(n.color, *color)) &&
                   (!size || n.size == *size);
          }),
          Listing::Inline);
}

// Counts the floating notices since the mark whatever they say and wherever the cursor is; 0 is a
// valid count. The comparison uses the full number even when the list is cut short.
void checks::NoticeCount(Lobby& lobby, Arguments& args) {
  std::string text = args.Word();
  args.End();
  int64_t want = args.Number(text, 0, INT32_MAX, "a count");
  std::vector<std::string> seen;
  ForEachSinceMark(lobby, [&](const JournalRecord& record) {
    if (std::optional<std::string> notice = NoticesOn(NoticeLayer::Floating)(record.body))
      seen.push_back(*notice);
  });
  if (static_cast<int64_t>(seen.size()) != want) {
    throw Unmet("expected " + FormatNumber(want) + " notices since the last action; " +
                Listed(seen));
  }
}

void checks::NoNotice(Lobby& lobby, Arguments& args) {
  args.End();
  Describe floating = NoticesOn(NoticeLayer::Floating);
  // The describe function doubles as the test: a record it can describe is a floating notice, and
  // one is enough to fail.
  NoneSince(lobby, "no notice", floating,
            [&](const RecordBody& body) { return floating(body).has_value(); });
}

// The labels come as a pair: once CONFIRM is given, CANCEL is read as a required word.
void checks::DialogShown(Lobby& lobby, Arguments& args) {
  std::string text = args.Word();
  std::optional<std::string> confirm = args.Optional();
  std::optional<std::string> cancel;
  if (confirm) cancel = args.Word();
  args.End();
  InOrder(lobby, "dialog " + Quoted(text) + (confirm ? " " + *confirm + " " + *cancel : ""),
          Of<DialogRecord>(&DialogText), Where<DialogRecord>([&](const DialogRecord& d) {
            return d.content == text &&
                   (!confirm || (d.confirmText == *confirm && d.cancelText == *cancel));
          }));
}

// Needs both tests. A dialog shown before the mark and still open has no record in the stretch
// walked, and one shown and closed since is no longer open.
void checks::NoDialog(Lobby& lobby, Arguments& args) {
  args.End();
  if (const HeadlessGuiManager::Dialog* open = lobby.Host().gui.CurrentDialog()) {
    throw Unmet("expected no dialog; " + Quoted(open->content) + " is open");
  }
  NoneSince(lobby, "no dialog", Of<DialogRecord>(&DialogText),
            Where<DialogRecord>([](const DialogRecord&) { return true; }));
}

// Compares from the start of the line, so a call can be named without its later arguments.
void checks::JournalLine(Lobby& lobby, Arguments& args, bool want) {
  std::string prefix = args.Rest();
  Describe calls = Lines(&InTextJournal);
  auto starts = [&](const RecordBody& body) {
    std::optional<std::string> line = calls(body);
    return line && line->starts_with(prefix);
  };
  if (want) return InOrder(lobby, "a host call " + Quoted(prefix) + "...", calls, starts);
  NoneSince(lobby, "no host call " + Quoted(prefix) + "...", calls, starts);
}

// Unlike JournalLine, finds the text anywhere in the line.
void checks::LogLine(Lobby& lobby, Arguments& args, bool want) {
  std::string text = args.Rest();
  Describe lines = Lines(&InLog);
  auto contains = [&](const RecordBody& body) {
    std::optional<std::string> line = lines(body);
    return line && line->find(text) != std::string::npos;
  };
  if (want) return InOrder(lobby, "a log line with " + Quoted(text), lines, contains);
  NoneSince(lobby, "no log line with " + Quoted(text), lines, contains);
}

// A journal record holds only direction, channel, id and the number of its traffic entry; the body
// is looked up in the session's traffic history when it is needed.
void checks::Messages(Lobby& lobby, Arguments& args, MessageDirection direction, bool want,
                      bool named) {
  MessageQuery q = ReadMessageQuery(args, direction, named);
  const host::TrafficHistory& traffic = lobby.Session().Traffic();
  // The history may have dropped the entry, so the index is checked for range first and then for
  // really being the entry asked for.
  auto entry = [&](const MessageRecord& m) -> const TrafficEntry* {
    size_t i = traffic.IndexOf(m.traffic);
    return i < traffic.Size() && traffic[i].seq == m.traffic ? &traffic[i] : nullptr;
  };
  auto describe = [&](const RecordBody& body) -> std::optional<std::string> {
    const MessageRecord* m = std::get_if<MessageRecord>(&body);
    if (m == nullptr || m->direction != q.direction) return std::nullopt;
    const TrafficEntry* e = entry(*m);
    return e != nullptr ? DescribeEntry(*e)
                        : "message " + FormatNumber(m->id) + " (no longer kept)";
  };
  auto matches = [&](const RecordBody& body) {
    const MessageRecord* m = std::get_if<MessageRecord>(&body);
    if (m == nullptr || m->direction != q.direction) return false;
    // The cheap tests on the record come first; the body is looked up and decoded only for a
    // message that already has the right direction, channel and id.
    if (q.channel && m->channel != *q.channel) return false;
    if (q.row == nullptr) return true;
    if (m->id != ToWire(q.row->id)) return false;
    const TrafficEntry* e = entry(*m);
    // With the body gone the id alone settles it if no fields were asked for; fields that cannot
    // be compared are not taken as a match.
    if (e == nullptr) return q.fields.empty();
    std::optional<Json> actual = DecodeBody(*q.row->entry, e->body);
    // A body that does not decode is no match, even when no fields are named.
    return actual && JsonContains(*actual, q.fields);
  };
  if (want) return InOrder(lobby, q.expected, describe, matches);
  std::string_view way = direction == MessageDirection::Out ? "sent" : "received";
  NoneSince(lobby, named ? "no " + q.expected : "nothing " + std::string(way), describe, matches);
}

// Only the positive form takes a VALUE. The negative one fails on the event by name, whatever it
// carried.
void checks::EventFired(Lobby& lobby, Arguments& args, bool want) {
  std::string name = args.Word();
  std::optional<std::string> value = want ? args.OptionalRest() : std::nullopt;
  if (!want) args.End();
  Matches matches = Where<EventRecord>([&](const EventRecord& e) {
    return e.name == name && (!value || ValueText(e.value) == *value);
  });
  if (want) {
    return InOrder(lobby, "event " + name + (value ? " " + *value : ""),
                   Of<EventRecord>(&EventText), matches);
  }
  NoneSince(lobby, "no event " + name, Of<EventRecord>(&EventText), matches);
}

// Looks for a write since the mark, not at the value stored now. Without VALUE a write of the key
// is enough.
void checks::PreferenceWritten(Lobby& lobby, Arguments& args) {
  std::string key = args.Word();
  std::optional<std::string> value = args.OptionalRest();
  InOrder(lobby, "preference " + key + (value ? " = " + *value : ""),
          Of<PreferenceRecord>([](const PreferenceRecord& p) { return p.key + " = " + p.value; }),
          Where<PreferenceRecord>([&](const PreferenceRecord& p) {
            return p.key == key && (!value || p.value == *value);
          }));
}

void checks::ClipboardWritten(Lobby& lobby, Arguments& args) {
  std::string text = args.Rest();
  InOrder(lobby, "clipboard " + Quoted(text),
          Of<ClipboardRecord>([](const ClipboardRecord& c) { return Quoted(c.text); }),
          Where<ClipboardRecord>([&](const ClipboardRecord& c) { return c.text == text; }));
}

void checks::StateShows(Lobby& lobby, Arguments& args) {
  std::string text = args.Rest();
  std::string state = StateText(lobby);
  if (state.find(text) != std::string::npos) return;
  // Done after the search, so the text is sought in the state as it stands and only the message is
  // flattened to one line.
  std::replace(state.begin(), state.end(), '\n', ' ');
  throw Unmet("expected the state to show " + Quoted(text) + "; it shows: " + state);
}

// Passes on either of two sources: the last error, or a refusal that arrived since the mark. The
// second covers a command that was itself accepted but whose request the server then turned down.
void checks::LineFailed(Lobby& lobby, Arguments& args) {
  std::string text = args.Rest();
  const std::string& last = lobby.LastError();
  // An empty error means the line did not fail, so it is ruled out before the search.
  if (!last.empty() && last.find(text) != std::string::npos) return;
  // Or a server's answer refused what the last command that acted asked for.
  std::span<const std::string> refusals = lobby.RefusalsSinceMark();
  for (const std::string& refusal : refusals) {
    if (refusal.find(text) != std::string::npos) return;
  }
  std::string there = last.empty() ? "it did not fail" : "it said " + Quoted(last);
  // One matching refusal of several is enough to pass, but the message quotes only the latest.
  if (!refusals.empty()) there += "; refused: " + Quoted(refusals.back());
  throw Unmet("expected the line before to fail with " + Quoted(text) + ", " + there);
}

}  // namespace orbit::lobby
