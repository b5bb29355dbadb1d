#include "orbit/util/TextFormat.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace orbit {

void AppendInteger(std::string& out, int64_t value) {
  char buf[24];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  out.append(buf, end);
}

void AppendUnsigned(std::string& out, uint64_t value) {
  char buf[24];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  out.append(buf, end);
}

void AppendNumber(std::string& out, double value) {
  if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e14) {
    AppendInteger(out, static_cast<int64_t>(value));
    return;
  }
  char buf[32];
  int n = std::snprintf(buf, sizeof buf, "%.14g", value);
  out.append(buf, n > 0 ? static_cast<size_t>(n) : 0);
}

std::string FormatNumber(double value) {
  std::string out;
  AppendNumber(out, value);
  return out;
}

namespace {

void AppendArg(std::string& out, const TextArg& arg) {
  std::visit(
      [&out](auto v) {
        using V = decltype(v);
        if constexpr (std::is_same_v<V, std::string_view>) {
          out.append(v);
        } else if constexpr (std::is_same_v<V, double>) {
          AppendNumber(out, v);
        } else if constexpr (std::is_same_v<V, int64_t>) {
          AppendInteger(out, v);
        } else {
          AppendUnsigned(out, v);
        }
      },
      arg);
}

}  // namespace

std::string FormatText(std::string_view format, std::initializer_list<TextArg> args) {
  std::string out;
  out.reserve(format.size() + 16);
  AppendText(out, format, args);
  return out;
}

void AppendText(std::string& out, std::string_view format, std::initializer_list<TextArg> args) {
  const TextArg* next = args.begin();
  for (size_t i = 0; i < format.size(); ++i) {
    char c = format[i];
    if (c == '%' && i + 1 < format.size()) {
      char k = format[i + 1];
      if (k == '%') {
        out.push_back('%');
        ++i;
        continue;
      }
      if ((k == 's' || k == 'd') && next != args.end()) {
        AppendArg(out, *next++);
        ++i;
        continue;
      }
    }
    out.push_back(c);
  }
}

std::string PrintLine(std::initializer_list<TextArg> values) {
  std::string line;
  for (const TextArg& value : values) {
    if (&value != values.begin()) line.push_back('\t');
    AppendArg(line, value);
  }
  return line;
}

std::string U64ToText(uint64_t value) {
  std::string out;
  AppendUnsigned(out, value);
  return out;
}

bool ParseU64(std::string_view text, uint64_t& out) {
  if (text.empty()) return false;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc{} && ptr == text.data() + text.size();
}

}  // namespace orbit
