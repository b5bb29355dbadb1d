#pragma once

#include <ostream>
#include <span>
#include <string_view>

namespace orbit::msg {

// orbit-msg: list | decode ID|NAME HEX | encode ID|NAME [JSON]. Writes results to out and
// one-line errors to err. Returns 0 on success, 1 for input it cannot use, 2 for a usage error.
int RunMsgTool(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

}  // namespace orbit::msg
