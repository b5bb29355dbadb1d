#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orbit::lobby {

// The words of one shell line. A word is a run of non-blank characters or a text in double
// quotes ("a \"b\" c", with \" and \\ inside); the rest of a line can be taken as one text.
class CommandLine {
 public:
  explicit CommandLine(std::string_view line) : line_(line) {}

  // The next word; absent at the end of the line or at an unterminated quote (then Bad()).
  std::optional<std::string> Next();
  // Everything left, one quoted text unquoted; blanks around it dropped.
  std::optional<std::string> Rest();
  bool AtEnd();
  bool Bad() const { return bad_; }

 private:
  void SkipBlanks();

  std::string_view line_;
  size_t pos_ = 0;
  bool bad_ = false;
};

}  // namespace orbit::lobby
