/*
 * Splits one line into words by moving the cursor pos_ forward over a string_view, so the viewed
 * text must outlive the object. A quoting error sets bad_ and yields no value, which callers tell
 * from a plain end of line through Bad().
 */
#include "CommandLine.hpp"

namespace orbit::lobby {

void CommandLine::SkipBlanks() {
  while (pos_ < line_.size() && (line_[pos_] == ' ' || line_[pos_] == '\t')) ++pos_;
}

bool CommandLine::AtEnd() {
  SkipBlanks();
  return pos_ >= line_.size();
}

std::optional<std::string> CommandLine::Next() {
  if (AtEnd()) return std::nullopt;
  std::string word;
  if (line_[pos_] != '"') {
    while (pos_ < line_.size() && line_[pos_] != ' ' && line_[pos_] != '\t') word += line_[pos_++];
    return word;
  }
  ++pos_;
  while (pos_ < line_.size()) {
    char c = line_[pos_++];
    if (c == '"') return word;
    // Other backslashes stay as typed: \n inside quotes remains two characters.
    if (c == '\\' && pos_ < line_.size() && (line_[pos_] == '"' || line_[pos_] == '\\')) {
      c = line_[pos_++];
    }
    word += c;
  }
  bad_ = true;
  return std::nullopt;
}

std::optional<std::string> CommandLine::Rest() {
  if (AtEnd()) return std::nullopt;
  if (line_[pos_] == '"') {
    std::optional<std::string> quoted = Next();
    // Text after the closing quote is refused: "a" b fails.
    if (quoted && !AtEnd()) {
      bad_ = true;
      return std::nullopt;
    }
    return quoted;
  }
  std::string_view rest = line_.substr(pos_);
  while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t')) rest.remove_suffix(1);
  pos_ = line_.size();
  return std::string(rest);
}

}  // namespace orbit::lobby
