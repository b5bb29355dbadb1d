#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Lobby.hpp"
#include "Options.hpp"

namespace orbit::lobby {
namespace {

Options Parse(std::vector<std::string> args) {
  std::vector<char*> argv{const_cast<char*>("orbit-lobby")};
  for (std::string& arg : args) argv.push_back(arg.data());
  Options options;
  std::string error;
  EXPECT_TRUE(ParseOptions(static_cast<int>(argv.size()), argv.data(), options, error)) << error;
  return options;
}

// A language chosen in one run (as the language screen does: set, then quit) is the next run's,
// unless that run names one with --lang.
TEST(StartLanguage, ASavedLanguageWinsOverTheDefaultAndLosesToAnExplicitLang) {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("orbit-lang-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  EXPECT_EQ(StartLanguage(Parse({}), dir), "English");  // nothing saved yet
  {
    LobbyOptions options;
    options.dataDir = dir;
    options.language = StartLanguage(Parse({}), dir);
    Lobby lobby(options, std::make_unique<NoLink>("offline"));
    std::string error;
    ASSERT_TRUE(lobby.Start(error)) << error;
    ASSERT_TRUE(lobby.Execute("lang ChineseTraditional").ok);
    EXPECT_EQ(lobby.Language(), "ChineseTraditional");
  }
  EXPECT_EQ(StartLanguage(Parse({}), dir), "ChineseTraditional");
  EXPECT_EQ(StartLanguage(Parse({"--lang", "English"}), dir), "English");
  {
    // The next run starts in it, and the texts follow.
    LobbyOptions options;
    options.dataDir = dir;
    options.language = StartLanguage(Parse({}), dir);
    Lobby lobby(options, std::make_unique<NoLink>("offline"));
    std::string error;
    ASSERT_TRUE(lobby.Start(error)) << error;
    EXPECT_EQ(lobby.Language(), "ChineseTraditional");
    EXPECT_FALSE(lobby.Execute("expect text Menu/UI_MenuMain:SettingButton|Text Settings").ok);
  }
  std::filesystem::remove_all(dir);
}

// `close` is the screen's own close: the settings screen saves what was changed on it, so the
// next run (the same data directory) shows it.
TEST(CloseAndRestart, SettingsChangedAndClosedSurviveARestart) {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("orbit-settings-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  LobbyOptions options;
  options.dataDir = dir;
  auto run = [&](std::initializer_list<const char*> lines) {
    Lobby lobby(options, std::make_unique<NoLink>("offline"));
    std::string error;
    ASSERT_TRUE(lobby.Start(error)) << error;
    for (const char* line : lines) {
      Outcome outcome = lobby.Execute(line);
      EXPECT_TRUE(outcome.ok) << line << ": " << outcome.error;
    }
  };
  run({"open Menu/UI_GameSetting", "toggle BGMToggle off", "slide DragSpeedSlider 0.8", "close",
       "expect journal ClientConfig.Save()", "expect closed Menu/UI_GameSetting"});
  run({"open Menu/UI_GameSetting", "expect toggle BGMToggle off", "expect toggle SoundToggle on",
       "expect slider DragSpeedSlider 0.8"});
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace orbit::lobby
