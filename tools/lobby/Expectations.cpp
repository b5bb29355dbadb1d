// `expect`: the expectation table, and the checks of what happened since the last command that
// acted, read from the host journal's records in their one sequence.
#include <algorithm>
#include <functional>

#include "Commands.hpp"
#include "orbit/host/HostLink.hpp"
#include "orbit/text/NumberText.hpp"

namespace orbit::lobby {

namespace {

constexpr size_t kMostShown = 12;  // records a failed expectation lists

// Whether a record is of the kind looked for (its text then) and whether it is the one.
using Describe = std::function<std::optional<std::string>(const RecordBody&)>;
using Matches = std::function<bool(const RecordBody&)>;

template <class T>
Describe Of(std::function<std::string(const T&)> text) {
  return [text](const RecordBody& body) -> std::optional<std::string> {
    if (const T* typed = std::get_if<T>(&body)) return text(*typed);
    return std::nullopt;
  };
}

template <class T>
Matches Where(std::function<bool(const T&)> test) {
  return [test](const RecordBody& body) {
    const T* typed = std::get_if<T>(&body);
    return typed != nullptr && test(*typed);
  };
}

template <class F>
void ForEachSinceMark(Lobby& lobby, F&& visit) {
  const auto& records = lobby.Host().journal.Records();
  auto it = std::lower_bound(records.begin(), records.end(), lobby.JournalMark(),
                             [](const JournalRecord& r, uint64_t seq) { return r.seq < seq; });
  for (; it != records.end(); ++it) visit(*it);
}

// What was there, a record a line ("there were:"), or on one line ("shown: a, b") for short
// records such as notices.
enum class Listing { Lines, Inline };

std::string Listed(const std::vector<std::string>& seen, Listing listing = Listing::Lines) {
  if (seen.empty()) return "there was none";
  if (listing == Listing::Inline) {
    std::string text = "shown:";
    for (size_t i = 0; i < seen.size() && i < kMostShown; ++i) {
      text += (i == 0 ? " " : ", ") + seen[i];
    }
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
  std::vector<std::string> seen;
  bool earlier = false;
  std::optional<uint64_t> found;
  ForEachSinceMark(lobby, [&](const JournalRecord& record) {
    if (found) return;
    std::optional<std::string> text = describe(record.body);
    if (!text) return;
    bool before = record.seq < lobby.OrderCursor();
    if (matches(record.body)) {
      if (!before) {
        found = record.seq;
        return;
      }
      earlier = true;
    }
    seen.push_back(*text + (before ? " (before the record the line before matched)" : ""));
  });
  if (found) {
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
  std::vector<std::string> seen;
  ForEachSinceMark(lobby, [&](const JournalRecord& record) {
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

Describe NoticesOn(NoticeLayer layer, bool withSize = false) {
  return [layer, withSize](const RecordBody& body) -> std::optional<std::string> {
    const NoticeRecord* n = std::get_if<NoticeRecord>(&body);
    if (n == nullptr || n->layer != layer) return std::nullopt;
    return NoticeText(*n, withSize);
  };
}

void NoticeOn(Lobby& lobby, Arguments& args, NoticeLayer layer, std::string_view what) {
  std::string text = args.Word();
  std::optional<std::string> color = args.Optional();
  if (color) color = ColorArgument(args, *color);
  std::optional<std::string> sizeText = args.Optional();
  args.End();
  std::optional<int64_t> size;
  if (sizeText) size = args.Number(*sizeText, 0, INT32_MAX, "a size");
  std::string expected = std::string(what) + " " + Quoted(text) + (color ? " " + *color : "") +
                         (size ? " " + FormatNumber(*size) : "");
  InOrder(lobby, expected, NoticesOn(layer, size.has_value()),
          Where<NoticeRecord>([&](const NoticeRecord& n) {
            return n.layer == layer && n.text == text && (!color || ColorIs(n.color, *color)) &&
                   (!size || n.size == *size);
          }),
          Listing::Inline);
}

void NoticeCount(Lobby& lobby, Arguments& args) {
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

void NoNotice(Lobby& lobby, Arguments& args) {
  args.End();
  Describe floating = NoticesOn(NoticeLayer::Floating);
  NoneSince(lobby, "no notice", floating,
            [&](const RecordBody& body) { return floating(body).has_value(); });
}

std::string DialogText(const DialogRecord& d) {
  return Quoted(d.content) + " (" + d.confirmText + " / " + d.cancelText + ")";
}

void DialogShown(Lobby& lobby, Arguments& args) {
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

void NoDialog(Lobby& lobby, Arguments& args) {
  args.End();
  if (const HeadlessGuiManager::Dialog* open = lobby.Host().gui.CurrentDialog()) {
    throw Unmet("expected no dialog; " + Quoted(open->content) + " is open");
  }
  NoneSince(lobby, "no dialog", Of<DialogRecord>(&DialogText),
            Where<DialogRecord>([](const DialogRecord&) { return true; }));
}

Describe Lines(bool (*in)(const RecordBody&)) {
  return [in](const RecordBody& body) -> std::optional<std::string> {
    if (!in(body)) return std::nullopt;
    return RecordText(body);
  };
}

void JournalLine(Lobby& lobby, Arguments& args, bool want) {
  std::string prefix = args.Rest();
  Describe calls = Lines(&InTextJournal);
  auto starts = [&](const RecordBody& body) {
    std::optional<std::string> line = calls(body);
    return line && line->starts_with(prefix);
  };
  if (want) return InOrder(lobby, "a host call " + Quoted(prefix) + "...", calls, starts);
  NoneSince(lobby, "no host call " + Quoted(prefix) + "...", calls, starts);
}

void LogLine(Lobby& lobby, Arguments& args, bool want) {
  std::string text = args.Rest();
  Describe lines = Lines(&InLog);
  auto contains = [&](const RecordBody& body) {
    std::optional<std::string> line = lines(body);
    return line && line->find(text) != std::string::npos;
  };
  if (want) return InOrder(lobby, "a log line with " + Quoted(text), lines, contains);
  NoneSince(lobby, "no log line with " + Quoted(text), lines, contains);
}

// The messages one way (and on one channel when named), as `msgs` describes them.
struct MessageQuery {
  MessageDirection direction;
  std::optional<Channel> channel;
  const MessageTableRow* row = nullptr;  // null: any message
  Json fields = Json::object();
  std::string expected;
};

MessageQuery ReadMessageQuery(Arguments& args, MessageDirection direction, bool named) {
  MessageQuery query{direction, std::nullopt};
  std::string word = named ? args.Word() : std::string();
  if (word == "game" || word == "im" || word == "relation") {
    query.channel = word == "game" ? Channel::Game : Channel::IM;
    word = args.Word();
  }
  if (named) {
    std::string error;
    query.row = FindMessage(word, error);
    if (query.row == nullptr) throw BadLine(error);
    std::optional<std::string> json = args.OptionalRest();
    if (json) query.fields = ParseJsonArgument(*json);
  } else {
    args.End();
  }
  query.expected = std::string(query.row != nullptr ? query.row->name : "a message") +
                   (direction == MessageDirection::Out ? " sent" : " received") +
                   (query.channel ? " on " + std::string(host::ChannelName(*query.channel)) : "") +
                   (query.fields.empty() ? "" : " " + query.fields.dump());
  return query;
}

void Messages(Lobby& lobby, Arguments& args, MessageDirection direction, bool want, bool named) {
  MessageQuery q = ReadMessageQuery(args, direction, named);
  const host::TrafficHistory& traffic = lobby.Session().Traffic();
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
    if (q.channel && m->channel != *q.channel) return false;
    if (q.row == nullptr) return true;
    if (m->id != ToWire(q.row->id)) return false;
    const TrafficEntry* e = entry(*m);
    if (e == nullptr) return q.fields.empty();
    std::optional<Json> actual = DecodeBody(*q.row->entry, e->body);
    return actual && JsonContains(*actual, q.fields);
  };
  if (want) return InOrder(lobby, q.expected, describe, matches);
  NoneSince(lobby, (named ? "no " : "nothing ") + q.expected, describe, matches);
}

std::string EventText(const EventRecord& e) {
  return e.name + " " + ValueText(e.value);
}

void EventFired(Lobby& lobby, Arguments& args, bool want) {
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

void PreferenceWritten(Lobby& lobby, Arguments& args) {
  std::string key = args.Word();
  std::optional<std::string> value = args.OptionalRest();
  InOrder(lobby, "preference " + key + (value ? " = " + *value : ""),
          Of<PreferenceRecord>([](const PreferenceRecord& p) { return p.key + " = " + p.value; }),
          Where<PreferenceRecord>([&](const PreferenceRecord& p) {
            return p.key == key && (!value || p.value == *value);
          }));
}

void ClipboardWritten(Lobby& lobby, Arguments& args) {
  std::string text = args.Rest();
  InOrder(lobby, "clipboard " + Quoted(text),
          Of<ClipboardRecord>([](const ClipboardRecord& c) { return Quoted(c.text); }),
          Where<ClipboardRecord>([&](const ClipboardRecord& c) { return c.text == text; }));
}

void StateShows(Lobby& lobby, Arguments& args) {
  std::string text = args.Rest();
  std::string state = StateText(lobby);
  if (state.find(text) != std::string::npos) return;
  std::replace(state.begin(), state.end(), '\n', ' ');
  throw Unmet("expected the state to show " + Quoted(text) + "; it shows: " + state);
}

void LineFailed(Lobby& lobby, Arguments& args) {
  std::string text = args.Rest();
  const std::string& last = lobby.LastError();
  if (!last.empty() && last.find(text) != std::string::npos) return;
  throw Unmet("expected the line before to fail with " + Quoted(text) + ", " +
              (last.empty() ? "it did not fail" : "it said " + Quoted(last)));
}

}  // namespace

std::string ColorArgument(const Arguments& args, std::string_view text) {
  std::string upper(text);
  std::transform(upper.begin(), upper.end(), upper.begin(), [](char c) {
    return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  });
  if (upper == "WHITE") return "#FFFFFF";
  if (upper == "RED") return "#FF0000";
  bool hex = (upper.size() == 7 || upper.size() == 9) && upper[0] == '#' &&
             std::all_of(upper.begin() + 1, upper.end(),
                         [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); });
  if (!hex) args.Bad("expected a colour (white, red, #RRGGBB or #RRGGBBAA), got '" + upper + "'");
  return upper;
}

bool ColorIs(Color color, std::string_view named) {
  std::string hex = color.ToHex();
  if (named.size() == 7) return std::string_view(hex).substr(0, 7) == named;
  if (hex.size() == 7) hex += "FF";
  return hex == named;
}

const std::vector<Expectation>& ExpectationTable() {
  using C = Completion;
  using namespace checks;
  using A = Arguments;
  using D = MessageDirection;
  static const std::vector<Expectation> table{
      {"text", "expect text PATH TEXT", "the widget's (or input field's) text is TEXT exactly",
       C::Widgets, &Text},
      {"visible", "expect visible PATH", "the widget and its parents and screen are shown",
       C::Widgets, [](Lobby& l, A& a) { Shown(l, a, true); }},
      {"hidden", "expect hidden PATH", "it or a parent or its screen is not shown", C::Widgets,
       [](Lobby& l, A& a) { Shown(l, a, false); }},
      {"active", "expect active PATH", "the widget's own flag is on", C::Widgets,
       [](Lobby& l, A& a) { Active(l, a, true); }},
      {"inactive", "expect inactive PATH", "the widget's own flag is off", C::Widgets,
       [](Lobby& l, A& a) { Active(l, a, false); }},
      {"sprite", "expect sprite PATH ATLAS SPRITE|none", "the image shows that sprite, or none",
       C::Widgets, &Sprite},
      {"color", "expect color PATH #RRGGBB[AA]", "the text's colour (the image's without text)",
       C::Widgets, &Tint},
      {"fill", "expect fill PATH X", "the image's fill is X (within 1e-4)", C::Widgets, &Fill},
      {"slider", "expect slider PATH X", "the slider's value is X (within 1e-4)", C::Widgets,
       &Slider},
      {"toggle", "expect toggle PATH on|off", "the toggle is on, or off", C::Widgets, &Toggle},
      {"input", "expect input PATH TEXT", "the input field holds TEXT", C::Widgets, &Input},
      {"enabled", "expect enabled PATH", "the control takes presses", C::Widgets,
       [](Lobby& l, A& a) { Enabled(l, a, true); }},
      {"disabled", "expect disabled PATH", "the control refuses presses", C::Widgets,
       [](Lobby& l, A& a) { Enabled(l, a, false); }},
      {"code", "expect code PATH TEXT", "the code view shows TEXT", C::Widgets, &Code},
      {"count", "expect count PATH N", "N of its direct children are active", C::Widgets, &Count},
      {"position", "expect position PATH X Y", "its world position (within 0.01)", C::Widgets,
       &Position},
      {"screen", "expect screen SCREEN", "the screen is open", C::Screens,
       [](Lobby& l, A& a) { ScreenOpen(l, a, true); }},
      {"closed", "expect closed SCREEN", "the screen is not open", C::Screens,
       [](Lobby& l, A& a) { ScreenOpen(l, a, false); }},
      {"notice", "expect notice TEXT [COLOR [SIZE]]", "a floating notice (in order, below)",
       C::None, [](Lobby& l, A& a) { NoticeOn(l, a, NoticeLayer::Floating, "notice"); }},
      {"overlay", "expect overlay TEXT [COLOR [SIZE]]", "a match overlay notice", C::None,
       [](Lobby& l, A& a) { NoticeOn(l, a, NoticeLayer::Overlay, "overlay"); }},
      {"notices", "expect notices N", "exactly N floating notices", C::None, &NoticeCount},
      {"no notice", "expect no notice", "no floating notice", C::None, &NoNotice},
      {"dialog", "expect dialog TEXT [CONFIRM CANCEL]", "a dialog with that text (and labels)",
       C::None, &DialogShown},
      {"no dialog", "expect no dialog", "no dialog shown, and none open", C::None, &NoDialog},
      {"journal", "expect journal LINE", "a host call whose line starts with LINE", C::None,
       [](Lobby& l, A& a) { JournalLine(l, a, true); }},
      {"no journal", "expect no journal PREFIX", "no host call starting with PREFIX", C::None,
       [](Lobby& l, A& a) { JournalLine(l, a, false); }},
      {"log", "expect log TEXT", "a log line containing TEXT", C::None,
       [](Lobby& l, A& a) { LogLine(l, a, true); }},
      {"no log", "expect no log TEXT", "no log line containing TEXT", C::None,
       [](Lobby& l, A& a) { LogLine(l, a, false); }},
      {"sent", "expect sent [game|im] MESSAGE [JSON]", "a message with these fields went out",
       C::None, [](Lobby& l, A& a) { Messages(l, a, D::Out, true, true); }},
      {"no sent", "expect no sent [game|im] MESSAGE [JSON]", "no such message went out", C::None,
       [](Lobby& l, A& a) { Messages(l, a, D::Out, false, true); }},
      {"nothing sent", "expect nothing sent", "no message went out", C::None,
       [](Lobby& l, A& a) { Messages(l, a, D::Out, false, false); }},
      {"received", "expect received [game|im] MESSAGE [JSON]",
       "a message with these fields came in", C::None,
       [](Lobby& l, A& a) { Messages(l, a, D::In, true, true); }},
      {"event", "expect event NAME [VALUE]", "an event fired on the dispatcher (with VALUE)",
       C::None, [](Lobby& l, A& a) { EventFired(l, a, true); }},
      {"no event", "expect no event NAME", "no such event fired", C::None,
       [](Lobby& l, A& a) { EventFired(l, a, false); }},
      {"pref", "expect pref KEY [VALUE]", "a setting written (with VALUE)", C::None,
       &PreferenceWritten},
      {"clipboard", "expect clipboard TEXT", "TEXT copied to the clipboard", C::None,
       &ClipboardWritten},
      {"state", "expect state TEXT", "state shows TEXT (now)", C::None, &StateShows},
      {"error", "expect error TEXT", "the line before failed saying TEXT", C::None, &LineFailed},
  };
  return table;
}

const Expectation* FindExpectation(std::string_view name) {
  for (const Expectation& kind : ExpectationTable()) {
    if (kind.name == name) return &kind;
  }
  return nullptr;
}

bool ExpectationPrefix(std::string_view word) {
  return std::any_of(ExpectationTable().begin(), ExpectationTable().end(),
                     [&](const Expectation& kind) {
                       return kind.name.size() > word.size() && kind.name.starts_with(word) &&
                              kind.name[word.size()] == ' ';
                     });
}

Outcome commands::Expect(Lobby& lobby, Arguments& args) {
  std::string name = args.Word();
  // "no notice", "nothing sent": a kind of two words.
  if (FindExpectation(name) == nullptr && ExpectationPrefix(name)) name += " " + args.Word();
  const Expectation* kind = FindExpectation(name);
  if (kind == nullptr) throw BadLine("unknown expectation '" + name + "' (help lists them)");
  Arguments kindArgs = args.For(kind->usage);
  kind->check(lobby, kindArgs);
  return Outcome{};
}

}  // namespace orbit::lobby
