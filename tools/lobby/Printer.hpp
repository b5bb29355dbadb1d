#pragma once

#include <ostream>
#include <string_view>

#include "Lobby.hpp"

namespace orbit::lobby {

// How the shell writes what happens: text with the screens drawn after each line (ANSI colours
// on a colour terminal: screen titles, notices in their own colour, the dialog, errors), or one
// JSON object a line for tools.
class Printer {
 public:
  Printer(std::ostream& out, std::ostream& err, bool color, bool json)
      : out_(out), err_(err), color_(color), json_(json) {}

  // What one shell line did; the view when the line changed what is shown.
  void Result(int lineNumber, std::string_view line, const Outcome& outcome, const View* view);
  // The screens alone (start-up, traffic that arrived while the user typed).
  void Draw(const View& view);
  // A line of the shell's own, and a one-line error.
  void Info(std::string_view text);
  void Error(std::string_view text);
  // The line a script was at: "> click Buy".
  void Echo(std::string_view line);
  bool IsJson() const { return json_; }

 private:
  std::string Paint(std::string_view text, std::string_view code) const;
  std::string NoticeLine(const Notice& notice) const;
  void DrawText(const View& view);

  std::ostream& out_;
  std::ostream& err_;
  bool color_;
  bool json_;
};

// True when the stream is a terminal that shows colours (not "dumb", no NO_COLOR).
bool ColorTerminal(int fd);

}  // namespace orbit::lobby
