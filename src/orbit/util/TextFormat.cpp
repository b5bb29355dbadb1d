/*
 * Builds text by appending typed values to a string, either in place of the marks in a format or
 * joined by tabs. Both ways hand each value to AppendArg, where its held type picks the
 * conversion.
 */
#include "orbit/util/TextFormat.hpp"

#include <type_traits>

namespace orbit {

namespace {

void AppendArg(std::string& out, const TextArg& arg) {
  std::visit(
      [&out](auto v) {
        using V = decltype(v);
        if constexpr (std::is_same_v<V, std::string_view>) {
          out.append(v);
        } else if constexpr (std::is_floating_point_v<V>) {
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
    // A percent sign at the very end has nothing after it and is copied as it stands.
    if (c == '%' && i + 1 < format.size()) {
      char k = format[i + 1];
      if (k == '%') {
        out.push_back('%');
        ++i;
        continue;
      }
      // Both letters take the next argument whatever its type. Once arguments run out the mark
      // stays: "%s-%d" with only 7 gives "7-%d".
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

}  // namespace orbit
