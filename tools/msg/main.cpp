/*
 * Passes the command line and the standard streams to RunMsgTool and returns its result.
 */
#include <iostream>
#include <string_view>
#include <vector>

#include "MsgTool.hpp"

int main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  return orbit::msg::RunMsgTool(args, std::cin, std::cout, std::cerr);
}
