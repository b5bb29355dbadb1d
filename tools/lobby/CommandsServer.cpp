// The commands of messages, the server and the session: inject, send, grant, match, login, the
// language, waiting for a message and quitting.
#include <algorithm>

#include "Commands.hpp"
#include "orbit/host/SteadyTime.hpp"
#include "orbit/protocol/Codec.hpp"
#include "orbit/text/NumberText.hpp"

namespace orbit::lobby {

namespace {

// Used when wait is given no time of its own. The upper bound below is ten minutes (10 * 60 *
// 1000).
constexpr int kDefaultWaitMs = 5000;
constexpr int kLongestWaitMs = 600000;

// The message a command names, with the JSON fields after it merged over its defaults.
Frame MessageFrame(Arguments& args) {
  std::string name = args.Word();
  std::optional<std::string> json = args.OptionalRest();
  std::string error;
  const MessageTableRow* row = FindMessage(name, error);
  if (row == nullptr) throw BadLine(error + " (orbit-msg list shows them all)");
  // The record is made from the same table entry that then reads the JSON and encodes it, so all
  // three steps agree on the fields. A field the JSON leaves out keeps the value the record
  // started with.
  RecordBox record(*row->entry);
  if (json) msg::JsonToRecord(ParseJsonArgument(*json), *row->entry, record.Get());
  BinaryWriter writer;
  row->entry->encode(writer, record.Get());
  // The writer remembers a failure instead of throwing, so this has to be asked after encoding and
  // before the bytes are used.
  if (writer.Failed()) throw BadLine("a text or list is longer than 65535 and cannot be written");
  // The bytes are copied into the frame because the writer ends with this function.
  return Frame{row->channel, ToWire(row->id), {writer.Bytes().begin(), writer.Bytes().end()}};
}

// A session call that reports its failure in error.
template <class F>
Outcome Done(F call) {
  std::string error;
  if (!call(error)) throw BadLine(error);
  return Drawn();
}

std::string LanguageList() {
  std::string text;
  for (std::string_view l : kLanguages) text += " " + std::string(l);
  return text;
}

}  // namespace

Outcome commands::Inject(Lobby& lobby, Arguments& args) {
  Frame frame = MessageFrame(args);
  lobby.Session().Inject(frame.channel, frame.id, frame.body);
  lobby.NoteRefusal(frame.id, frame.body);
  return Drawn();
}

Outcome commands::Send(Lobby& lobby, Arguments& args) {
  // The frame is built before the connection is looked at, so a badly written message is reported
  // as such even when there is no server.
  Frame frame = MessageFrame(args);
  // A replay's server answers are in the recording; what it sends goes nowhere.
  if (!lobby.Session().Replaying() && !lobby.Connected()) {
    throw BadLine("send needs a server, and " + lobby.Session().Link().Describe());
  }
  return Done([&](std::string& error) {
    return lobby.Session().SendAsHost(frame.channel, frame.id, frame.body, error);
  });
}

Outcome commands::GrantToGuest(Lobby& lobby, Arguments& args) {
  Grant grant;
  while (std::optional<std::string> word = args.Optional()) grant.changes.push_back(*word);
  // One text serves both results: the reason when the grant is refused, and a note, possibly
  // empty, when it is applied.
  std::string said;
  if (!lobby.Session().ApplyGrant(grant, said)) throw BadLine(said);
  Outcome outcome = Drawn();
  if (!said.empty()) outcome.text = said + "\n";
  return outcome;
}

Outcome commands::Match(Lobby& lobby, Arguments& args) {
  args.End();
  return Done([&](std::string& error) { return lobby.Session().QueueMatch(error); });
}

Outcome commands::Login(Lobby& lobby, Arguments& args) {
  args.End();
  return Done([&](std::string& error) { return lobby.Session().LogIn(error); });
}

Outcome commands::Lang(Lobby& lobby, Arguments& args) {
  std::optional<std::string> tag = args.Optional();
  args.End();
  if (!tag) {
    return Print("language: " + std::string(lobby.Language()) + " (one of" + LanguageList() +
                 ")\n");
  }
  // The tag must match an entry exactly, and an unknown one is refused before the language is
  // changed or the client quits.
  if (std::find(std::begin(kLanguages), std::end(kLanguages), *tag) == std::end(kLanguages)) {
    throw BadLine("unknown language '" + *tag + "': one of" + LanguageList());
  }
  // As the language screen does: set it, then quit; the host starts the client again.
  lobby.Host().language.SetLanguage(*tag);
  lobby.Host().language.GameQuit();
  return Drawn();
}

Outcome commands::Wait(Lobby& lobby, Arguments& args) {
  std::string name = args.Word();
  std::optional<std::string> msText = args.Optional();
  args.End();
  int64_t ms = msText ? args.Number(*msText, 0, kLongestWaitMs, "milliseconds") : kDefaultWaitMs;
  std::string error;
  const MessageTableRow* row = FindMessage(name, error);
  if (row == nullptr) throw BadLine(error);
  host::HostSession& session = lobby.Session();
  // The search starts at the lobby's traffic mark and not at the moment of the call, so a message
  // that came in after the mark but before this command counts at once. Only incoming entries
  // count; the same message sent out does not end the wait.
  auto arrived = [&] {
    const host::TrafficHistory& traffic = session.Traffic();
    for (size_t i = traffic.IndexOf(lobby.TrafficMark()); i < traffic.Size(); ++i) {
      const TrafficEntry& entry = traffic[i];
      if (entry.direction == Direction::In && entry.id == ToWire(row->id)) return true;
    }
    return false;
  };
  // The deadline is set once, so the many short pumps below cannot stretch the wait.
  int64_t deadline = host::SteadyMs() + ms;
  // Arrival is tested before the time, so a wait of 0 ms still succeeds if the message is already
  // there.
  while (!arrived()) {
    if (lobby.Interrupted()) throw BadLine("interrupted: waited for " + std::string(row->name));
    int64_t left = deadline - host::SteadyMs();
    // Without a connection, or in a replay, the wait ends at once instead of running out its time.
    // It ends as Unmet, which keeps a message that did not come apart from a line that was wrong.
    if (!lobby.Connected() || session.Replaying() || left <= 0) {
      throw Unmet("waited for " + std::string(row->name) + " " +
                  (lobby.Connected() ? "for " + FormatNumber(ms) + " ms"
                                     : "with no server: " + session.Link().Describe()) +
                  "; it did not arrive");
    }
    // Pumping at most 50 ms at a time lets the loop notice an interrupt or a lost connection soon.
    // With 30 ms left it pumps 30, so the deadline is not overrun by a full step.
    lobby.Pump(static_cast<int>(std::min<int64_t>(left, 50)));
  }
  return Drawn();
}

Outcome commands::Quit(Lobby&, Arguments& args) {
  args.End();
  Outcome outcome;
  // Nothing is shut down here; the flag leaves ending the session to the caller.
  outcome.quit = true;
  return outcome;
}

}  // namespace orbit::lobby
