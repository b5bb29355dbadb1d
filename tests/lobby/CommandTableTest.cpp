#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

#include "Lobby.hpp"

namespace orbit::lobby {
namespace {

// The first word of each help line between the line that starts with `from` and the next line
// that does not start with a blank.
std::set<std::string> HelpNames(const std::string& help, std::string_view from) {
  std::set<std::string> names;
  std::istringstream lines(help);
  std::string line;
  bool inside = false;
  while (std::getline(lines, line)) {
    if (line.rfind(from, 0) == 0) {
      inside = true;
      continue;
    }
    if (!inside) continue;
    if (line.empty() || line[0] != ' ') break;
    std::istringstream words(line);
    std::string word;
    words >> word;
    names.insert(word);
  }
  return names;
}

std::set<std::string> AsSet(const std::vector<std::string>& names) {
  return {names.begin(), names.end()};
}

struct CommandTable : ::testing::Test {
  CommandTable() {
    std::string error;
    EXPECT_TRUE(lobby.Start(error)) << error;
  }
  Lobby lobby{LobbyOptions{}, std::make_unique<NoLink>("offline")};
};

TEST_F(CommandTable, HelpTheParserAndCompletionKnowTheSameCommands) {
  Outcome help = lobby.Execute("help");
  ASSERT_TRUE(help.ok) << help.error;
  std::set<std::string> listed = HelpNames(help.text, "commands");
  std::set<std::string> completed = AsSet(lobby.Completions(""));
  EXPECT_GE(listed.size(), 20u);
  EXPECT_EQ(listed, completed);
  // The parser takes each of them (a bad argument is its own error, not an unknown command)
  // and nothing else.
  for (const std::string& name : listed) {
    Outcome outcome = lobby.Execute(name + " %%bad%%");
    EXPECT_FALSE(outcome.ok) << name;
    EXPECT_EQ(outcome.error.find("unknown command"), std::string::npos)
        << name << ": " << outcome.error;
  }
  EXPECT_NE(lobby.Execute("helpx").error.find("unknown command 'helpx'"), std::string::npos);
}

// The kind of each expectation help lists: the lower-case words after "expect" ("no notice"),
// up to its first argument.
std::set<std::string> HelpKinds(const std::string& help) {
  std::set<std::string> kinds;
  std::istringstream lines(help);
  std::string line;
  while (std::getline(lines, line)) {
    // The usage column ends at the two blanks before the help text.
    size_t start = line.find_first_not_of(' ');
    std::istringstream words(line.substr(0, line.find("  ", start)));
    std::string word, kind;
    if (!(words >> word) || word != "expect") continue;
    while (words >> word &&
           std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; })) {
      kind += (kind.empty() ? "" : " ") + word;
    }
    if (!kind.empty()) kinds.insert(kind);  // not the command's own "expect WHAT ..."
  }
  return kinds;
}

TEST_F(CommandTable, HelpTheParserAndCompletionKnowTheSameExpectations) {
  Outcome help = lobby.Execute("help");
  std::set<std::string> listed = HelpKinds(help.text);
  EXPECT_GE(listed.size(), 35u);
  // Completion offers each kind word by word: "no", then "notice" after "expect no ".
  std::set<std::string> completed;
  for (const std::string& first : lobby.Completions("expect ")) {
    bool single = false;
    for (const std::string& kind : listed) single = single || kind == first;
    if (single) {
      completed.insert(first);
      continue;
    }
    for (const std::string& second : lobby.Completions("expect " + first + " ")) {
      completed.insert(first + " " + second);
    }
  }
  EXPECT_EQ(listed, completed);
  for (const std::string& kind : listed) {
    Outcome outcome = lobby.Execute("expect " + kind + " %%bad%%");
    EXPECT_EQ(outcome.error.find("unknown expectation"), std::string::npos)
        << kind << ": " << outcome.error;
  }
  EXPECT_NE(lobby.Execute("expect textx a").error.find("unknown expectation 'textx'"),
            std::string::npos);
  EXPECT_NE(lobby.Execute("expect no such").error.find("unknown expectation 'no such'"),
            std::string::npos);
}

TEST_F(CommandTable, CompletionOffersWhatEachArgumentTakes) {
  struct Case {
    const char* before;
    const char* offered;  // one candidate that must be there
    const char* absent;   // one that must not
  };
  const Case cases[] = {
      {"open ", "Menu/UI_Skin", "click"},
      {"close ", "Menu/UI_MenuMain", "Menu/UI_Skin"},  // only the open screens
      {"click ", "Menu/UI_MenuMain:SettingButton", "Menu/UI_MenuMain:Top"},  // controls only
      {"type ", "Menu/UI_MenuMain:InputName", "Menu/UI_MenuMain:SettingButton"},
      {"slide ", "", "Menu/UI_MenuMain:InputName"},  // no slider is open
      {"toggle Top ", "on", "Menu/UI_MenuMain:Top"},
      {"lang ", "English", "on"},
      {"expect ", "text", "click"},
      {"expect text ", "Menu/UI_MenuMain:Top", "text"},
      {"expect screen ", "Menu/UI_Skin", "Menu/UI_MenuMain:Top"},
      {"", "expect", "text"},
  };
  for (const Case& c : cases) {
    std::set<std::string> offered = AsSet(lobby.Completions(c.before));
    if (*c.offered != '\0') {
      EXPECT_TRUE(offered.contains(c.offered)) << "'" << c.before << "' lacks " << c.offered;
    }
    EXPECT_FALSE(offered.contains(c.absent)) << "'" << c.before << "' offers " << c.absent;
  }
  EXPECT_TRUE(lobby.Completions("quit ").empty());
  EXPECT_TRUE(lobby.Completions("nosuch ").empty());
}

// docs/lobby.md has a row for every command and every expectation kind of the tables.
TEST_F(CommandTable, TheDocsListEveryCommandAndEveryExpectation) {
  const char* source = std::getenv("ORBIT_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  std::ifstream file(std::string(source) + "/docs/lobby.md");
  ASSERT_TRUE(file);
  std::string page((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::string help = lobby.Execute("help").text;
  for (const std::string& name : HelpNames(help, "commands")) {
    bool listed = page.find("| `" + name + "`") != std::string::npos ||
                  page.find("| `" + name + " ") != std::string::npos ||
                  page.find(", `" + name) != std::string::npos;
    EXPECT_TRUE(listed) << "docs/lobby.md has no row for " << name;
  }
  for (const std::string& kind : HelpKinds(help)) {
    EXPECT_NE(page.find("`expect " + kind), std::string::npos)
        << "docs/lobby.md does not name expect " << kind;
  }
}

// Every expectation kind has a near miss under tests/scenarios/failing/: a script whose failing
// line, the one its first line names ("# fails: NAME\.lobby:N: ..."), is an expectation of
// that kind, so no form can pass by accident.
TEST_F(CommandTable, EveryExpectationHasANearMissThatFails) {
  const char* source = std::getenv("ORBIT_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  std::set<std::string> kinds;
  for (const std::string& kind : HelpKinds(lobby.Execute("help").text)) kinds.insert(kind);
  ASSERT_FALSE(kinds.empty());
  std::set<std::string> missed;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::string(source) + "/tests/scenarios/failing")) {
    if (entry.path().extension() != ".lobby") continue;
    std::ifstream file(entry.path());
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    ASSERT_FALSE(lines.empty()) << entry.path();
    std::string named = entry.path().stem().string() + "\\.lobby:";
    size_t at = lines[0].find(named);
    ASSERT_NE(at, std::string::npos) << entry.path() << " does not name its line";
    size_t number = std::stoul(lines[0].substr(at + named.size()));
    ASSERT_TRUE(number >= 1 && number <= lines.size()) << entry.path();
    const std::string& failing = lines[number - 1];
    std::string longest;
    for (const std::string& kind : kinds) {
      std::string form = "expect " + kind;
      if (failing.rfind(form, 0) == 0 &&
          (failing.size() == form.size() || failing[form.size()] == ' ') &&
          kind.size() > longest.size()) {
        longest = kind;
      }
    }
    if (!longest.empty()) missed.insert(longest);
  }
  for (const std::string& kind : kinds) {
    EXPECT_TRUE(missed.contains(kind))
        << "no near miss under tests/scenarios/failing/ fails on expect " << kind;
  }
}

}  // namespace
}  // namespace orbit::lobby
