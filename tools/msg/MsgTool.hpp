#pragma once

#include <istream>
#include <ostream>
#include <span>
#include <string_view>

namespace orbit::msg {

// orbit-msg: list | fields | decode | encode | schema (the usage text has them all). Reads
// standard input from `in` ("-"), writes results to out and one-line errors to err. Returns 0
// on success, 1 for input it cannot use, 2 for a usage error.
int RunMsgTool(std::span<const std::string_view> args, std::istream& in, std::ostream& out,
               std::ostream& err);
// As above with nothing on standard input.
int RunMsgTool(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

}  // namespace orbit::msg
