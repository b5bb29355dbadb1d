#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "orbit/host/WidgetSnapshot.hpp"

namespace orbit::lobby {

// How the shell draws a widget from the session's snapshot of it.
struct DrawStyle {
  bool color = false;  // rich-text tags as terminal colour (else the text as read)
  bool raw = false;    // texts with their tags, for tools (--json)
};

// "#RRGGBB[AA]" as a 24-bit terminal foreground colour ("38;2;255;0;0"); empty for anything
// else.
std::string TerminalColor(std::string_view hex);

// A text as one line: line breaks, quotes, backslashes and control characters escaped (\n, \",
// \\, \x1b), so that no name or text can look like another widget's line.
std::string Escaped(std::string_view text);

// "Item[2] \"Blaze Star\" (button)": the widget's last path name (its whole path when
// fullPath) and what it shows, in the tree renderer's notation; rows of one name carry their
// "[N]", so a drawn row can be clicked by what it says.
std::string WidgetLine(const host::WidgetSnapshot& snap, const DrawStyle& style,
                       bool fullPath = false);
// How deep a widget is below its screen's root (0 for the root).
size_t Depth(const host::WidgetSnapshot& snap);

// The lines of a screen drawn whole (its shown widgets in tree order), indented by depth. A run
// of two or more numbered rows under one parent (`Item[1]`, `Item[2]`, ... or `Row1`, `Row2`,
// ...: the ranking's players, a match result's players, the goods) is a table: a row is one line,
// its own line and then the texts inside it as columns aligned over the run by terminal width (a
// Chinese character takes two columns); what else a row holds (sprites, buttons) follows it on
// lines of their own.
std::vector<std::string> ScreenLines(std::span<const host::WidgetSnapshot> widgets,
                                     const DrawStyle& style);

}  // namespace orbit::lobby
