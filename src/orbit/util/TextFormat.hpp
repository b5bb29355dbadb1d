#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace orbit {

// The one number formatter: shortest form with up to 14 significant digits, no decimal point
// for whole values (as %.14g does).
std::string FormatNumber(double value);
void AppendNumber(std::string& out, double value);
void AppendInteger(std::string& out, int64_t value);
void AppendUnsigned(std::string& out, uint64_t value);

// One argument of FormatText: a text or a number.
using TextArg = std::variant<std::string_view, double, int64_t, uint64_t>;

// The one text formatter: fills "%s" and "%d" placeholders (and "%%") in order. Data never
// becomes a format: a text with too few placeholders drops the extra arguments, one with too
// many leaves the surplus placeholders as they stand.
std::string FormatText(std::string_view format, std::initializer_list<TextArg> args);
// The same appended to a text the caller keeps, so a row redrawn again reuses its storage.
void AppendText(std::string& out, std::string_view format, std::initializer_list<TextArg> args);

// A log line of several values, joined as the script log's print joins them: a tab between two.
std::string PrintLine(std::initializer_list<TextArg> values);

// Decimal text of a 64-bit identifier and its parse; ParseU64 fails on anything but digits
// that fit in 64 bits.
std::string U64ToText(uint64_t value);
bool ParseU64(std::string_view text, uint64_t& out);

}  // namespace orbit
