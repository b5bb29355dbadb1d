#pragma once

// libFuzzer reads its flags after LLVMFuzzerInitialize, so a target can give defaults of its
// own there: each flag below is added unless the command line already sets it.

#include <cstring>
#include <initializer_list>
#include <vector>

namespace orbit::fuzz {

// Seconds one input may take before libFuzzer reports a time-out (its own default is 1200).
constexpr const char* kDefaultTimeout = "-timeout=10";

inline void AddDefaultFlags(int* argc, char*** argv,
                            std::initializer_list<const char*> defaults = {kDefaultTimeout}) {
  static std::vector<char*> args;
  args.assign(*argv, *argv + *argc);
  for (const char* flag : defaults) {
    const char* eq = std::strchr(flag, '=');
    size_t nameLength = eq != nullptr ? static_cast<size_t>(eq - flag) + 1 : std::strlen(flag);
    bool given = false;
    for (int i = 1; i < *argc; ++i)
      given = given || std::strncmp((*argv)[i], flag, nameLength) == 0;
    if (!given) args.push_back(const_cast<char*>(flag));
  }
  args.push_back(nullptr);
  *argc = static_cast<int>(args.size() - 1);
  *argv = args.data();
}

}  // namespace orbit::fuzz
