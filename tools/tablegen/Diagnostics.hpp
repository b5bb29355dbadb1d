#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orbit::tablegen {

// Errors in the form compilers use ("path:line: error: message"), so build logs and editors
// point straight at the offending line. A message is always one line: a control character it
// quotes from the file (a line break inside a quoted cell, say) is written out as an escape.
class Diagnostics {
 public:
  void Error(std::string_view path, int line, std::string_view message) {
    Add(std::string(path) + ':' + std::to_string(line), message);
  }
  // An error of a folder or of a whole file, with no line to point at.
  void Error(std::string_view path, std::string_view message) { Add(std::string(path), message); }
  bool Empty() const { return errors_.empty(); }
  const std::vector<std::string>& Errors() const { return errors_; }

 private:
  void Add(std::string text, std::string_view message) {
    text += ": error: ";
    for (char c : message) {
      auto byte = static_cast<unsigned char>(c);
      if (c == '\n') {
        text += "\\n";
      } else if (c == '\r') {
        text += "\\r";
      } else if (byte < 0x20 || byte == 0x7F) {
        static constexpr char kHex[] = "0123456789ABCDEF";
        text += "\\x";
        text += kHex[byte >> 4];
        text += kHex[byte & 0xF];
      } else {
        text += c;
      }
    }
    errors_.push_back(std::move(text));
  }

  std::vector<std::string> errors_;
};

}  // namespace orbit::tablegen
