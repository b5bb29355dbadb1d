// The commands that show what is there: the screens, a screen's tree, the player's state, the
// log, the journal and the traffic.
#include "Commands.hpp"
#include "Drawing.hpp"
#include "orbit/common/ResultEnums.hpp"
#include "orbit/platform/gui/Text.hpp"
#include "orbit/text/NumberText.hpp"

namespace orbit::lobby {

namespace {

// The start index is chosen by comparison because the sizes are unsigned and a plain subtraction
// would wrap. With 25 lines and a count of 20 it starts at index 5, with 3 lines at 0. No lines,
// or a count of 0, gives "(none)".
std::string Tail(const std::vector<std::string>& lines, size_t count) {
  std::string text;
  for (size_t i = lines.size() > count ? lines.size() - count : 0; i < lines.size(); ++i) {
    text += lines[i] + "\n";
  }
  return text.empty() ? "(none)\n" : text;
}

// A target and not a hard limit, counted in bytes: a line is cut only once it has reached this
// length, and only where a comma allows it.
constexpr size_t kMsgsWidth = 100;

// A long `msgs` line broken after the commas between JSON fields (never inside a text), each
// continuation indented, so that a field is never cut in two.
std::string WrapAtFields(std::string_view line, size_t width) {
  // The scan goes on until the line has reached the width and then cuts back at the last comma
  // noted. With a width of 10, "aaaa,bbbb,cccc" reaches it at index 10, where lastBreak is also
  // 10, so "aaaa,bbbb," is written and "cccc" starts the next line.
  std::string out;
  size_t lineStart = 0;
  size_t lastBreak = std::string_view::npos;  // just after a comma between fields
  bool inText = false;
  for (size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (inText) {
      // The character after a backslash is skipped, so an escaped quote does not end the text,
      // while a quote after two backslashes does.
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inText = false;
      }
      continue;
    }
    if (c == '"') inText = true;
    // The comma is noted before the width is tested, so one that sits right at the limit can serve
    // as the break itself.
    if (c == ',') lastBreak = i + 1;
    // This is reached only outside a text, so a long text runs past the width. If a comma follows
    // it directly, that comma has already replaced the earlier one and the cut falls after the
    // text. With no comma since the last cut, the line grows until one comes.
    if (i - lineStart >= width && lastBreak != std::string_view::npos && lastBreak > lineStart) {
      out.append(line.substr(lineStart, lastBreak - lineStart));
      out += "\n    ";
      lineStart = lastBreak;
      lastBreak = std::string_view::npos;
    }
  }
  // Whatever follows the last cut is added here, so a line that never reached the width comes back
  // unchanged.
  out.append(line.substr(lineStart));
  return out;
}

template <class T>
std::string N(T value) {
  return FormatNumber(value);
}

}  // namespace

Outcome commands::Screens(Lobby& lobby, Arguments& args) {
  args.End();
  std::string text = "open (bottom to top):";
  // The order is bottom to top, and tree and close rely on it when they take the last entry as the
  // screen meant by default.
  std::vector<std::string> shown = lobby.Host().gui.ShownScreens();
  for (const std::string& id : shown) text += " " + id;
  if (shown.empty()) text += " none";
  text += "\nscreen ids:";
  for (const std::string& id : lobby.ScreenIds()) text += " " + id;
  return Print(text + "\n");
}

Outcome commands::Show(Lobby& lobby, Arguments& args) {
  std::optional<std::string> id = args.Optional();
  args.End();
  std::vector<std::string> screens;
  if (id) {
    // A named screen has to be open, and this is tested before anything is drawn. Without a name
    // the list stays empty.
    if (!lobby.Host().gui.IsShown(*id)) throw BadLine("screen '" + *id + "' is not open");
    screens.push_back(*id);
  }
  lobby.DrawWhole(screens);
  return Drawn();
}

Outcome commands::Find(Lobby& lobby, Arguments& args) {
  std::string text = args.Rest();
  std::string out;
  for (const Lobby::Target& target : lobby.Showing(text, false)) out += target.Label() + "\n";
  // A search without a hit is an error and not an empty print, so the caller can tell the two
  // apart.
  if (out.empty()) throw BadLine("no shown widget shows " + Quoted(text));
  return Print(std::move(out));
}

Outcome commands::Tree(Lobby& lobby, Arguments& args) {
  std::optional<std::string> id = args.Optional();
  args.End();
  if (!id) {
    std::vector<std::string> shown = lobby.Host().gui.ShownScreens();
    if (shown.empty()) throw BadLine("no screen is open: tree SCREEN names one");
    id = shown.back();
  }
  gui::GameObject root = lobby.Host().gui.ScreenRoot(*id);
  // Only a missing tree is refused. A screen that is closed but still has its tree can be shown
  // here, marked as hidden, which show would turn away.
  if (root.IsNil()) throw BadLine("screen '" + *id + "' has no tree: open it first");
  std::string text = *id + ":" + (root.ActiveSelf() ? "" : " (hidden)") + "\n";
  WalkWidgets(root, true, [&](const std::string& path, gui::GameObject child) {
    text += *id + ":" + Escaped(path);
    // The loop turns each number from 0 to BarcodeCam into a kind, so it counts on the kinds being
    // numbered without gaps and on BarcodeCam being the highest. A kind added above it would not
    // be listed.
    for (int k = 0; k <= static_cast<int>(gui::ComponentKind::BarcodeCam); ++k) {
      auto kind = static_cast<gui::ComponentKind>(k);
      if (child.Has(kind)) text += " " + std::string(gui::ComponentKindName(kind));
    }
    if (child.Has(gui::ComponentKind::Text)) {
      // The text as read, so that a path can be found by what it shows.
      std::string plain;
      host::AppendPlainText(child.Get<gui::Text>().GetText(), plain);
      // Escaping keeps a text with line breaks on the one line of its widget.
      text += " \"" + Escaped(plain) + "\"";
    }
    if (!child.ActiveSelf()) text += " (hidden)";
    text += "\n";
  });
  return Print(std::move(text));
}

std::string StateText(Lobby& lobby, bool withGuest) {
  const PlayerManager& p = lobby.Client().playerManager;
  const std::string& guest = lobby.Session().Options().guest.name;
  // The guest's name is added only when the options hold one and the caller asked for it.
  std::string text = "player: id " + N(p.GetPlayerID()) + ", account " + N(p.GetAccountID()) +
                     (guest.empty() || !withGuest ? std::string() : " (" + guest + ")") +
                     ", name " + Quoted(p.GetName()) + ", level " + N(p.GetLv()) + ", exp " +
                     N(p.GetExp()) + "/" + N(p.GetMaxExp()) + ", trophies " + N(p.GetCupNum()) +
                     " (tier " + N(p.GetsegMent()) + "), gold " + N(p.GetGold()) + ", diamonds " +
                     N(p.GetDiamond()) + ", skin " + N(p.GetSkinID()) + ", weapon " +
                     N(p.GetWeaponID()) + ", head " + N(p.GetHeadID()) + "\n";
  const auto& items = lobby.Client().itemManager.AllItems();
  text += "items: " + N(items.size()) + "\n";
  for (const ItemData* item : items) {
    text += "  item " + N(item->itemID) + ": count " + N(item->itemCount) + ", grid " +
            N(item->itemGrid) + ", level " + N(item->itemLv) + ", " +
            std::string(common::eItemStateStr(item->itemStateType)) + "\n";
  }
  const PlayerRelationMgr& relations = lobby.Client().playerRelationMgr;
  // This test has to come before the self relation is read. The early return also leaves out the
  // follow and fan lists.
  if (!relations.HasSelfRelationInfo()) {
    text += "relations: not entered\n";
    return text;
  }
  const LBasePersion& self = relations.GetSelfRelationInfo();
  text += "relations: follows " + N(self.concerneds) + ", fans " + N(self.fans) + ", black list " +
          N(self.blacks) + ", visitors " + N(self.visitors) + "\n";
  // The lines go straight into text, so the order of the two calls below is the order of the
  // output.
  auto list = [&](std::string_view label, std::span<const RelationEntry> entries) {
    for (const RelationEntry& e : entries) {
      text += "  " + std::string(label) + " " + N(e.ubase.playerId) + " " + Quoted(e.ubase.name) +
              ", relation " + N(e.relation.persionType) + "\n";
    }
  };
  list("follow", relations.GetFollowList());
  list("fan", relations.GetFansList());
  return text;
}

Outcome commands::State(Lobby& lobby, Arguments& args) {
  args.End();
  return Print(StateText(lobby));
}

Outcome commands::Log(Lobby& lobby, Arguments& args) {
  return Print(Tail(lobby.Host().log.Lines(), args.Count(20)));
}

Outcome commands::Journal(Lobby& lobby, Arguments& args) {
  return Print(Tail(lobby.Host().journal.Lines(), args.Count(20)));
}

Outcome commands::Msgs(Lobby& lobby, Arguments& args) {
  size_t count = args.Count(20);
  std::vector<std::string> lines;
  const host::TrafficHistory& traffic = lobby.Session().Traffic();
  // The same window as in Tail, taken before the entries are described, so that a long history is
  // not formatted only to be thrown away. Tail then drops nothing and just supplies "(none)" when
  // there was no traffic. An entry that wraps over several rows still counts as one.
  for (size_t i = traffic.Size() > count ? traffic.Size() - count : 0; i < traffic.Size(); ++i) {
    lines.push_back(WrapAtFields(DescribeEntry(traffic[i]), kMsgsWidth));
  }
  return Print(Tail(lines, count));
}

}  // namespace orbit::lobby
