#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orbit::tablegen {

// Errors in the form compilers use ("path:line: error: message"), so build logs and editors
// point straight at the offending line.
class Diagnostics {
 public:
  void Error(std::string_view path, int line, std::string_view message) {
    std::string text(path);
    text += ':';
    text += std::to_string(line);
    text += ": error: ";
    text += message;
    errors_.push_back(std::move(text));
  }
  bool Empty() const { return errors_.empty(); }
  const std::vector<std::string>& Errors() const { return errors_; }

 private:
  std::vector<std::string> errors_;
};

}  // namespace orbit::tablegen
