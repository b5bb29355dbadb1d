/*
 * Turns widget snapshots into lines of text for a terminal. ScreenLines walks a flat list in which
 * what lies inside a widget follows it directly, sets neighbouring rows of one name out as aligned
 * columns, and gives the other widgets to WidgetLine. Both pass texts through the same helpers,
 * which escape them so that a widget stays on one line and, if the style asks for colour, turn
 * tags into terminal codes. Widths are measured on the text without those codes, as they take no
 * room on screen. Nothing is kept between calls.
 */
#include "Drawing.hpp"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "orbit/text/NumberText.hpp"
#include "orbit/util/Utf8.hpp"

namespace orbit::lobby {

namespace {

constexpr char kHex[] = "0123456789abcdef";

// Control characters become visible escapes, so a text cannot break the line or send terminal
// codes of its own: the byte 0x1b is written as \x1b. Bytes from 0x80 up pass unchanged, which
// keeps UTF-8 text whole.
void AppendEscaped(std::string& out, std::string_view text) {
  for (char c : text) {
    // Where char is signed, the bytes of a UTF-8 character are negative and would pass the test
    // for being below 0x20.
    auto u = static_cast<unsigned char>(c);
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20 || u == 0x7f) {
      out += "\\x";
      out += kHex[u >> 4];
      out += kHex[u & 0xF];
    } else {
      out += c;
    }
  }
}

// Whether "<inner>" is a tag the text widget renders, as the snapshot's plain text decides.
bool IsTag(std::string_view inner) {
  // Asking the function that strips tags, instead of keeping a list here, makes both agree on what
  // a tag is: whatever leaves nothing behind.
  std::string plain;
  host::AppendPlainText("<" + std::string(inner) + ">", plain);
  return plain.empty();
}

// The text as the player reads it, its colour and bold tags as terminal codes.
void AppendRich(std::string& out, std::string_view rich) {
  // The open colours, innermost last, so that a closing tag goes back to the one around it. Red
  // #ff0000 around "Hi" gives the code 38;2;255;0;0, then "Hi", then 39, then the final reset.
  std::vector<std::string> colors;
  size_t at = 0;
  bool painted = false;
  while (at < rich.size()) {
    size_t open = rich.find('<', at);
    // A missing opening bracket is passed on as npos, so the one test below covers both brackets.
    // What is left is then written as plain text after the loop.
    size_t close = open == std::string_view::npos ? open : rich.find('>', open + 1);
    if (close == std::string_view::npos) break;
    std::string_view inner = rich.substr(open + 1, close - open - 1);
    if (!IsTag(inner)) {
      // Only the part up to and including the bracket is written, so a real tag that begins before
      // the next closing bracket is still found.
      AppendEscaped(out, rich.substr(at, open + 1 - at));
      at = open + 1;
      continue;
    }
    AppendEscaped(out, rich.substr(at, open - at));
    at = close + 1;
    if (inner.starts_with("color=")) {
      // A colour that cannot be read is pushed as an empty string, so that its closing tag removes
      // this entry and not the colour around it.
      colors.push_back(TerminalColor(inner.substr(6)));
    } else if (inner == "/color" && !colors.empty()) {
      colors.pop_back();
    } else if (inner == "b" || inner == "/b") {
      out += inner == "b" ? "\033[1m" : "\033[22m";
      painted = true;
      continue;
    } else {
      // Other tags leave no trace in the output, and neither does a closing colour tag with no
      // colour open.
      continue;
    }
    // 39 is the terminal's default text colour, used when no colour is open or the innermost one
    // could not be read.
    std::string code = colors.empty() || colors.back().empty() ? "39" : colors.back();
    out += "\033[" + code + "m";
    painted = true;
  }
  AppendEscaped(out, rich.substr(at));
  // The reset keeps an unclosed tag from colouring the rest of the line. A text without such tags
  // gets no codes at all.
  if (painted) out += "\033[0m";
}

void AppendColor(std::string& out, const Color& color) {
  if (color != Color::White()) out += " " + color.ToHex();
}

std::string_view LastName(std::string_view path) {
  size_t bar = path.rfind('|');
  return bar == std::string_view::npos ? path : path.substr(bar + 1);
}

std::string_view Parent(std::string_view path) {
  size_t bar = path.rfind('|');
  return bar == std::string_view::npos ? std::string_view() : path.substr(0, bar);
}

// "Item" of a numbered row, "Item[2]" (rows of one name) or "Row2" (rows numbered in their
// names); empty for a widget that is no row.
std::string_view RowName(std::string_view path) {
  std::string_view name = LastName(path);
  if (name.empty()) return {};
  if (name.back() == ']') {
    size_t open = name.rfind('[');
    return open == std::string_view::npos ? std::string_view() : name.substr(0, open);
  }
  size_t digits = name.find_last_not_of("0123456789");
  // Digits alone are no row name, and neither is a name that does not end in a digit. For "Row12"
  // the last other character is at index 2, which gives "Row".
  if (digits == std::string_view::npos || digits + 1 == name.size()) return {};
  return name.substr(0, digits + 1);
}

// A text inside a row as a column: the text as read (drawn as the style draws it), its colour
// when it is not white, "" for an empty one. `plain` is the same without terminal codes, for
// the width.
struct Cell {
  std::string drawn;
  size_t columns = 0;
};

Cell TextCell(const host::WidgetSnapshot& snap, const DrawStyle& style) {
  // An empty text is drawn as two quotes so that its column can still be seen.
  std::string plain = snap.plain.empty() ? std::string("\"\"") : Escaped(snap.plain);
  AppendColor(plain, snap.color);
  // The width comes from the plain form and stays when drawn is replaced below, since codes
  // counted as columns would push the table out of line.
  Cell cell{plain, Utf8Columns(plain)};
  if (style.color && !snap.plain.empty()) {
    cell.drawn.clear();
    AppendRich(cell.drawn, snap.text);
    AppendColor(cell.drawn, snap.color);
  }
  return cell;
}

void AppendPadded(std::string& line, const Cell& cell, size_t width) {
  line += cell.drawn;
  // The comparison keeps the unsigned subtraction from wrapping, and it makes a width of 0 mean no
  // padding.
  if (width > cell.columns) line.append(width - cell.columns, ' ');
}

}  // namespace

std::string TerminalColor(std::string_view hex) {
  // Anything without a leading # or shorter than seven characters gives an empty result, which
  // callers take as no colour. "#ff8000" gives "38;2;255;128;0"; characters after the sixth digit,
  // such as an alpha value, are ignored.
  if (hex.size() < 7 || hex[0] != '#') return {};
  auto channel = [&](size_t at) {
    return FormatNumber(std::strtoul(std::string(hex.substr(at, 2)).c_str(), nullptr, 16));
  };
  return "38;2;" + channel(1) + ";" + channel(3) + ";" + channel(5);
}

std::string Escaped(std::string_view text) {
  std::string out;
  AppendEscaped(out, text);
  return out;
}

size_t Depth(const host::WidgetSnapshot& snap) {
  // The root has an empty path and depth 0, while "A|B" has depth 2 and is indented by 2 + 2 * 2 =
  // 6 spaces in ScreenLines.
  if (snap.path.empty()) return 0;
  return 1 + static_cast<size_t>(std::count(snap.path.begin(), snap.path.end(), '|'));
}

std::vector<std::string> ScreenLines(std::span<const host::WidgetSnapshot> widgets,
                                     const DrawStyle& style) {
  std::vector<std::string> lines;
  auto indent = [](const host::WidgetSnapshot& snap) {
    return std::string(2 + 2 * Depth(snap), ' ');
  };
  size_t i = 0;
  while (i < widgets.size()) {
    const host::WidgetSnapshot& first = widgets[i];
    std::string_view name = RowName(first.path);
    if (name.empty()) {
      lines.push_back(indent(first) + WidgetLine(first, style));
      ++i;
      continue;
    }
    // The run: the rows of this name under the same parent, each with what lies inside it.
    struct Row {
      std::vector<Cell> cells;   // its own line, then its texts
      std::vector<size_t> rest;  // what else it holds
    };
    std::vector<Row> rows;
    std::vector<size_t> widths;
    size_t start = i;
    // Name and parent must both match for a row to join the run, so rows of the same name in two
    // different lists do not share a table.
    std::string_view parent = Parent(first.path);
    while (i < widgets.size() && RowName(widgets[i].path) == name &&
           Parent(widgets[i].path) == parent) {
      const host::WidgetSnapshot& head = widgets[i];
      Row& row = rows.emplace_back();
      std::string own = WidgetLine(head, style);
      // The line is made a second time without colour only to measure it.
      std::string ownPlain = WidgetLine(head, DrawStyle{});
      row.cells.push_back(Cell{own, Utf8Columns(ownPlain)});
      // The closing bar matters: without it "Row1" would also take in "Row10" and its contents.
      std::string inside = head.path + "|";
      // This moves the outer index past all that the row holds, so the next widget the run looks
      // at is a possible new row. Texts become columns at any depth, and the rest is remembered by
      // index.
      for (++i; i < widgets.size() && widgets[i].path.starts_with(inside); ++i) {
        if (widgets[i].Has(gui::ComponentKind::Text)) {
          row.cells.push_back(TextCell(widgets[i], style));
        } else {
          row.rest.push_back(i);
        }
      }
      // Rows may hold different numbers of texts, so the widths grow to fit the longest row.
      if (widths.size() < row.cells.size()) widths.resize(row.cells.size());
      for (size_t c = 0; c < row.cells.size(); ++c) {
        widths[c] = std::max(widths[c], row.cells[c].columns);
      }
    }
    if (rows.size() < 2) {  // one row is no table
      // Drawn again from the run's first widget, one line each, as if no row had been recognised;
      // i already stands behind them.
      for (; start < i; ++start) {
        lines.push_back(indent(widgets[start]) + WidgetLine(widgets[start], style));
      }
      continue;
    }
    for (const Row& row : rows) {
      std::string line = indent(first);
      for (size_t c = 0; c < row.cells.size(); ++c) {
        if (c > 0) line += "  ";
        // The last cell of a row gets no padding, so lines do not end in spaces.
        AppendPadded(line, row.cells[c], c + 1 < row.cells.size() ? widths[c] : 0);
      }
      lines.push_back(std::move(line));
      // What is not a text follows under its row, at the indent of its own depth.
      for (size_t at : row.rest)
        lines.push_back(indent(widgets[at]) + WidgetLine(widgets[at], style));
    }
  }
  return lines;
}

std::string WidgetLine(const host::WidgetSnapshot& snap, const DrawStyle& style, bool fullPath) {
  using gui::ComponentKind;
  std::string out;
  size_t bar = snap.path.rfind('|');
  // The root has no path and is shown by its name. Other widgets show only the last part of the
  // path unless the full one is asked for, since the indent in ScreenLines already tells where
  // they lie.
  AppendEscaped(out, snap.path.empty() ? std::string_view(snap.name)
                     : fullPath || bar == std::string::npos
                         ? std::string_view(snap.path)
                         : std::string_view(snap.path).substr(bar + 1));
  if (snap.Has(ComponentKind::Text)) {
    out += " \"";
    // Raw wins over colour when both are set, and shows the text with its tags unread.
    if (style.raw) {
      AppendEscaped(out, snap.text);
    } else if (style.color) {
      AppendRich(out, snap.text);
    } else {
      AppendEscaped(out, snap.plain);
    }
    out += '"';
    AppendColor(out, snap.color);
  }
  if (snap.Has(ComponentKind::Image)) {
    if (!snap.Sprite().empty()) out += " [" + Escaped(snap.Sprite()) + "]";
    if (snap.fill < 1) out += " fill=" + FormatNumber(snap.fill);
    // A widget with both a text and an image has had its colour written above, so it is not
    // repeated here.
    if (!snap.Has(ComponentKind::Text)) AppendColor(out, snap.color);
  }
  if (snap.Has(ComponentKind::Toggle)) out += snap.toggle ? " [x]" : " [ ]";
  if (snap.Has(ComponentKind::Slider)) out += " <" + FormatNumber(snap.slider) + ">";
  if (snap.Has(ComponentKind::InputField)) {
    // The brackets inside the braces tell a placeholder from a text that was typed in.
    out += snap.input.empty() ? " {(" + Escaped(snap.placeholder) + ")}"
                              : " {" + Escaped(snap.input) + "}";
  }
  if (snap.Has(ComponentKind::BarcodeCam)) out += " (code)";
  if (snap.Has(ComponentKind::Button)) out += snap.enabled ? " (button)" : " (button, disabled)";
  return out;
}

}  // namespace orbit::lobby
