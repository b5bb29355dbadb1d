#pragma once

#include <string>
#include <string_view>

#include "orbit/platform/headless/HostJournal.hpp"
#include "orbit/platform/services/LanguageMgr.hpp"

namespace orbit {

class HeadlessLanguageMgr final : public LanguageMgr {
 public:
  explicit HeadlessLanguageMgr(HostJournal& journal, std::string language = "ChineseSimplified")
      : journal_(journal), language_(std::move(language)) {}

  std::string_view GetLanguage() const override { return language_; }
  void SetLanguage(std::string_view tag) override {
    journal_.Record("LanguageMgr.SetLanguage(" + std::string(tag) + ")");
    language_ = std::string(tag);
  }
  void GameQuit() override {
    journal_.Record("LanguageMgr.GameQuit()");
    quit_ = true;
  }
  bool QuitRequested() const { return quit_; }

 private:
  HostJournal& journal_;
  std::string language_;
  bool quit_ = false;
};

}  // namespace orbit
