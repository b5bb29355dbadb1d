#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

#include "orbit/text/NumberText.hpp"

namespace orbit {

// One argument of FormatText: a text or a number, written as NumberText writes it.
using TextArg = std::variant<std::string_view, double, float, int64_t, uint64_t>;

// The one text formatter: fills "%s" and "%d" placeholders (and "%%") in order. Data never
// becomes a format: a text with too few placeholders drops the extra arguments, one with too
// many leaves the surplus placeholders as they stand.
std::string FormatText(std::string_view format, std::initializer_list<TextArg> args);
// The same appended to a text the caller keeps, so a row redrawn again reuses its storage.
void AppendText(std::string& out, std::string_view format, std::initializer_list<TextArg> args);

// A log line of several values, joined as the script log's print joins them: a tab between two.
std::string PrintLine(std::initializer_list<TextArg> values);

}  // namespace orbit
