#include "Drawing.hpp"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "orbit/text/NumberText.hpp"

namespace orbit::lobby {

namespace {

constexpr char kHex[] = "0123456789abcdef";

void AppendEscaped(std::string& out, std::string_view text) {
  for (char c : text) {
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
  std::string plain;
  host::AppendPlainText("<" + std::string(inner) + ">", plain);
  return plain.empty();
}

// The text as the player reads it, its colour and bold tags as terminal codes.
void AppendRich(std::string& out, std::string_view rich) {
  std::vector<std::string> colors;
  size_t at = 0;
  bool painted = false;
  while (at < rich.size()) {
    size_t open = rich.find('<', at);
    size_t close = open == std::string_view::npos ? open : rich.find('>', open + 1);
    if (close == std::string_view::npos) break;
    std::string_view inner = rich.substr(open + 1, close - open - 1);
    if (!IsTag(inner)) {
      AppendEscaped(out, rich.substr(at, open + 1 - at));
      at = open + 1;
      continue;
    }
    AppendEscaped(out, rich.substr(at, open - at));
    at = close + 1;
    if (inner.starts_with("color=")) {
      colors.push_back(TerminalColor(inner.substr(6)));
    } else if (inner == "/color" && !colors.empty()) {
      colors.pop_back();
    } else if (inner == "b" || inner == "/b") {
      out += inner == "b" ? "\033[1m" : "\033[22m";
      painted = true;
      continue;
    } else {
      continue;
    }
    std::string code = colors.empty() || colors.back().empty() ? "39" : colors.back();
    out += "\033[" + code + "m";
    painted = true;
  }
  AppendEscaped(out, rich.substr(at));
  if (painted) out += "\033[0m";
}

void AppendColor(std::string& out, const Color& color) {
  if (color != Color::White()) out += " " + color.ToHex();
}

}  // namespace

std::string TerminalColor(std::string_view hex) {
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
  if (snap.path.empty()) return 0;
  return 1 + static_cast<size_t>(std::count(snap.path.begin(), snap.path.end(), '|'));
}

std::string WidgetLine(const host::WidgetSnapshot& snap, const DrawStyle& style, bool fullPath) {
  using gui::ComponentKind;
  std::string out;
  size_t bar = snap.path.rfind('|');
  AppendEscaped(out, snap.path.empty() ? std::string_view(snap.name)
                     : fullPath || bar == std::string::npos
                         ? std::string_view(snap.path)
                         : std::string_view(snap.path).substr(bar + 1));
  if (snap.Has(ComponentKind::Text)) {
    out += " \"";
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
    if (!snap.Has(ComponentKind::Text)) AppendColor(out, snap.color);
  }
  if (snap.Has(ComponentKind::Toggle)) out += snap.toggle ? " [x]" : " [ ]";
  if (snap.Has(ComponentKind::Slider)) out += " <" + FormatNumber(snap.slider) + ">";
  if (snap.Has(ComponentKind::InputField)) {
    out += snap.input.empty() ? " {(" + Escaped(snap.placeholder) + ")}"
                              : " {" + Escaped(snap.input) + "}";
  }
  if (snap.Has(ComponentKind::BarcodeCam)) out += " (code)";
  if (snap.Has(ComponentKind::Button)) out += snap.enabled ? " (button)" : " (button, disabled)";
  return out;
}

}  // namespace orbit::lobby
