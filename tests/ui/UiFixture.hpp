#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "orbit/platform/headless/HeadlessHost.hpp"
#include "orbit/ui/base/UIManager.hpp"
#include "orbit/util/TextLookup.hpp"

namespace orbit::testing {

// Texts of a few keys; other keys stand for themselves.
class FakeTexts final : public TextLookup {
 public:
  std::string_view GetText(TextKey key) const override {
    auto it = texts_.find(key.view());
    return it == texts_.end() ? key.view() : std::string_view(it->second);
  }
  std::map<std::string, std::string, std::less<>> texts_{
      {"UI_GameSetting_Title", "Localised title"}};
};

// A headless host and a UIManager over it; screens of a test register themselves.
struct UiFixture : ::testing::Test {
  void AddPrefab(std::string id, std::string text) {
    host.gui.Prefabs().Add(std::move(id), std::move(text));
  }
  gui::GameObject Find(std::string_view screenId, std::string_view path) const {
    return host.input.Find(screenId, path);
  }
  const std::vector<std::string>& LogLines() const { return host.log.Lines(); }

  HeadlessHost host;
  Host services = host.Services();
  FakeTexts texts;
  UIManager ui{{.gui = services.gui, .log = services.log, .events = services.events}, texts};
};

}  // namespace orbit::testing
