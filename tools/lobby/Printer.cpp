/*
 * Writes each answer of the shell in one of two forms, picked by json_ when the Printer is made.
 * In JSON mode everything, errors included, goes to out_ as one object a line, built by ViewJson
 * and written by WriteJson. In text mode DrawText lays out the view, Paint adds colour where
 * color_ allows it, and errors go to err_. Output is flushed after each answer, so a reader at the
 * other end of a pipe is not kept waiting.
 */
#include "Printer.hpp"

#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "Drawing.hpp"

namespace orbit::lobby {

namespace {

// The keys screens, notices and events are there even when empty; changed, gone, closed, dialog
// and refusals appear only when they hold something, so a reader must allow for their absence.
Json ViewJson(const View& view) {
  Json json = Json::object();
  Json screens = Json::array();
  for (const View::Screen& screen : view.screens) {
    screens.push_back({{"id", screen.id}, {"tree", screen.tree}});
  }
  json["screens"] = screens;
  if (!view.changed.empty()) {
    Json changed = Json::array();
    for (const View::Change& change : view.changed) {
      changed.push_back({{"screen", change.screen},
                         {"path", change.widget.path},
                         {"shown", change.widget.shown},
                         {"line", WidgetLine(change.widget, DrawStyle{.raw = true})}});
    }
    json["changed"] = changed;
  }
  if (!view.gone.empty()) json["gone"] = view.gone;
  if (!view.closed.empty()) json["closed"] = view.closed;
  if (view.dialog) json["dialog"] = *view.dialog;
  Json notices = Json::array();
  for (const Notice& notice : view.notices) {
    notices.push_back(
        {{"text", notice.text}, {"color", notice.color}, {"overlay", notice.overlay}});
  }
  json["notices"] = notices;
  json["events"] = view.events;
  if (!view.refusals.empty()) json["refusals"] = view.refusals;
  return json;
}

void WriteJson(std::ostream& out, const Json& json) {
  // An indent of -1 keeps the object on one line, with line breaks inside strings escaped. The
  // replace handler puts a replacement character where a string is not valid UTF-8; the default
  // handler would throw.
  out << json.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
  out.flush();
}

// "#RRGGBB" as a bold 24-bit foreground colour.
std::string ColorCode(std::string_view hex) {
  // A colour that gives no code still comes out bold: "1" alone instead of "1;" and the code.
  std::string code = TerminalColor(hex);
  return code.empty() ? "1" : "1;" + code;
}

}  // namespace

bool ColorTerminal(int fd) {
  const char* term = std::getenv("TERM");
  // NO_COLOR counts by being set, even to an empty value. TERM is tested for null before strcmp
  // reads it.
  return ::isatty(fd) != 0 && std::getenv("NO_COLOR") == nullptr && term != nullptr &&
         std::strcmp(term, "dumb") != 0;
}

std::string Printer::Paint(std::string_view text, std::string_view code) const {
  if (!color_) return std::string(text);
  // The closing code resets every attribute, so painted text put inside other painted text would
  // end the outer colour early.
  return "\033[" + std::string(code) + "m" + std::string(text) + "\033[0m";
}

std::string Printer::NoticeLine(const Notice& notice) const {
  std::string label = notice.overlay ? "overlay: " : "notice: ";
  // Without colours the notice's colour is written out after the quoted text, as in: notice: "Sold
  // out" #FF0000.
  if (!color_) return label + "\"" + Escaped(notice.text) + "\" " + notice.color;
  // White is drawn as plain bold in the terminal's own foreground, which can also be read on a
  // light background.
  std::string code = notice.color == "#FFFFFF" ? "1" : ColorCode(notice.color);
  return Paint(label, "2") + Paint(Escaped(notice.text), code);
}

void Printer::DrawText(const View& view) {
  DrawStyle style{.color = color_};
  for (const std::string& id : view.closed) out_ << Paint("[" + id + "]", "1;36") << " closed\n";
  for (const View::Screen& screen : view.screens) {
    out_ << Paint("[" + screen.id + "]", "1;36") << '\n';
    for (const std::string& line : ScreenLines(screen.widgets, style)) out_ << line << '\n';
  }
  // On a screen drawn before, a changed widget is one line with its whole path.
  for (const View::Change& change : view.changed) {
    out_ << Paint("[" + change.screen + "]", "36") << ' '
         << (change.widget.shown ? WidgetLine(change.widget, style, true)
                                 : Escaped(change.widget.path) + " (hidden)")
         << '\n';
  }
  for (const std::string& gone : view.gone) out_ << Paint(Escaped(gone), "2") << " (gone)\n";
  if (view.dialog) out_ << Paint("[dialog] " + Escaped(*view.dialog), "1;33") << '\n';
  for (const Notice& notice : view.notices) out_ << NoticeLine(notice) << '\n';
  for (const std::string& event : view.events) out_ << Paint("event: ", "2") << event << '\n';
  // On the output beside what the answer changed, so the two read in order.
  for (const std::string& refusal : view.refusals) {
    out_ << Paint("error: ", "1;31") << refusal << '\n';
  }
  out_.flush();
}

void Printer::Draw(const View& view) {
  if (json_) {
    Json json = ViewJson(view);
    // Marks an object that answers no command; those from Result carry line and command instead.
    json["event"] = "draw";
    WriteJson(out_, json);
    return;
  }
  DrawText(view);
}

void Printer::Result(int lineNumber, std::string_view line, const Outcome& outcome,
                     const View* view) {
  if (json_) {
    Json json = view != nullptr ? ViewJson(*view) : Json::object();
    json["line"] = lineNumber;
    json["command"] = line;
    json["ok"] = outcome.ok;
    if (!outcome.ok) json["error"] = outcome.error;
    if (!outcome.text.empty()) json["output"] = outcome.text;
    WriteJson(out_, json);
    return;
  }
  // Written as it is, with no line break added: the text has to bring its own.
  if (!outcome.text.empty()) out_ << outcome.text;
  if (view != nullptr) DrawText(*view);
  // Comes last, so the reason stands below the screens it belongs to.
  if (!outcome.ok) Error(outcome.error);
  out_.flush();
}

void Printer::Info(std::string_view text) {
  if (json_) {
    WriteJson(out_, Json{{"event", "info"}, {"text", text}});
    return;
  }
  out_ << Paint(text, "2") << '\n';
  out_.flush();
}

void Printer::Error(std::string_view text) {
  if (json_) {
    WriteJson(out_, Json{{"event", "error"}, {"error", text}});
    return;
  }
  // The two streams have separate buffers; without this flush the error could show up before
  // output written earlier.
  out_.flush();
  err_ << Paint("error: ", "1;31") << text << '\n';
  err_.flush();
}

void Printer::Echo(std::string_view line) {
  // In JSON mode the object from Result already names the command.
  if (json_) return;
  // Flushed at once: whoever follows the output sees the line before a long wait ends.
  out_ << Paint("> " + std::string(line), "1") << '\n';
  out_.flush();
}

}  // namespace orbit::lobby
