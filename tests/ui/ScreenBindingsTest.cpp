// Opens every screen registered in a fresh runtime on the headless host and reports each path
// its layout binds that its prefab lacks, by screen id. Grows as screens land.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestRuntime.hpp"
#include "orbit/ui/base/UIBase.hpp"

namespace orbit {
namespace {

bool IsBindingFailure(const std::string& line) {
  return line.find(" doesn't exist") != std::string::npos ||
         line.find("*** Can not find") != std::string::npos ||
         line.find("*** Bad prefab") != std::string::npos ||
         (line.starts_with("widget ") && line.find(" has no ") != std::string::npos);
}

// "<screen id>: <log line>" for every binding that failed while the screen opened.
std::vector<std::string> CheckEveryScreen(testing::TestRuntime& t) {
  std::vector<std::string> failures;
  for (const std::string& id : t.runtime.ui.ScreenIds()) {
    if (!t.host.gui.Prefabs().Find(id)) {
      failures.push_back(id + ": no prefab in data/prefabs");
      continue;
    }
    t.host.log.Clear();
    t.runtime.ui.Open(id);
    for (const std::string& line : t.host.log.Lines()) {
      if (IsBindingFailure(line)) failures.push_back(id + ": " + line);
    }
    if (!t.host.gui.IsShown(id)) failures.push_back(id + ": not shown after opening");
    t.runtime.ui.Close(id);
  }
  return failures;
}

TEST(ScreenBindings, EveryRegisteredScreenFindsEveryWidgetItBinds) {
  testing::TestRuntime t;
  std::vector<std::string> failures = CheckEveryScreen(t);
  EXPECT_TRUE(failures.empty()) << ::testing::PrintToString(failures);
}

// The check itself: a screen whose layout names a widget its prefab lacks is reported.
TEST(ScreenBindings, AWidgetMissingFromThePrefabIsReportedWithScreenAndPath) {
  struct Broken final : UIBase {
    explicit Broken(UIManager& ui) : UIBase(ui, "Test/UI_Broken") {}
    void Create() override {
      Init(Layout<Broken>{{"Widget", {Bind(&Broken::ok, "Top"), Bind(&Broken::gone, "Top|Gone")}},
                          {"Image", {Bind(&Broken::icon, "Top")}}});
    }
    gui::GameObject ok, gone;
    UIImage icon;
  };
  struct Unbuilt final : UIBase {
    explicit Unbuilt(UIManager& ui) : UIBase(ui, "Test/UI_Unbuilt") {}
  };
  testing::TestRuntime t;
  t.host.gui.Prefabs().Add("Test/UI_Broken", "UI_Broken\n  Top\n");
  Broken broken(t.runtime.ui);
  Unbuilt unbuilt(t.runtime.ui);
  t.runtime.ui.Register(broken);
  t.runtime.ui.Register(unbuilt);

  EXPECT_EQ(CheckEveryScreen(t), (std::vector<std::string>{
                                     "Test/UI_Broken: *** Can not find widget: Top|Gone",
                                     "Test/UI_Broken: widget Top|Gone doesn't exist",
                                     "Test/UI_Broken: widget Top has no Image",
                                     "Test/UI_Unbuilt: no prefab in data/prefabs",
                                 }));
}

}  // namespace
}  // namespace orbit
