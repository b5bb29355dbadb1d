#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>

#include "Lobby.hpp"

namespace orbit::lobby {
namespace {

// The first word of each help line between the line that starts with `from` and the next line
// that does not start with a blank; after `skip` words (the "expect" of an expectation's usage).
std::set<std::string> HelpNames(const std::string& help, std::string_view from, size_t skip) {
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
    for (size_t i = 0; i <= skip; ++i) words >> word;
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
  std::set<std::string> listed = HelpNames(help.text, "commands", 0);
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

TEST_F(CommandTable, HelpTheParserAndCompletionKnowTheSameExpectations) {
  Outcome help = lobby.Execute("help");
  std::set<std::string> listed = HelpNames(help.text, "expectations", 1);
  std::set<std::string> completed = AsSet(lobby.Completions("expect "));
  EXPECT_GE(listed.size(), 10u);
  EXPECT_EQ(listed, completed);
  for (const std::string& name : listed) {
    Outcome outcome = lobby.Execute("expect " + name + " %%bad%%");
    EXPECT_EQ(outcome.error.find("unknown expectation"), std::string::npos)
        << name << ": " << outcome.error;
  }
  EXPECT_NE(lobby.Execute("expect textx a").error.find("unknown expectation 'textx'"),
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
      {"click ", "Menu/UI_MenuMain:Top", "Menu/UI_Skin"},
      {"toggle Top ", "on", "Menu/UI_MenuMain:Top"},
      {"lang ", "English", "on"},
      {"expect ", "text", "click"},
      {"expect text ", "Menu/UI_MenuMain:Top", "text"},
      {"expect screen ", "Menu/UI_Skin", "Menu/UI_MenuMain:Top"},
      {"", "expect", "text"},
  };
  for (const Case& c : cases) {
    std::set<std::string> offered = AsSet(lobby.Completions(c.before));
    EXPECT_TRUE(offered.contains(c.offered)) << "'" << c.before << "' lacks " << c.offered;
    EXPECT_FALSE(offered.contains(c.absent)) << "'" << c.before << "' offers " << c.absent;
  }
  EXPECT_TRUE(lobby.Completions("quit ").empty());
  EXPECT_TRUE(lobby.Completions("nosuch ").empty());
}

}  // namespace
}  // namespace orbit::lobby
