#pragma once

#include <string>
#include <string_view>

#include "orbit/platform/HostJournal.hpp"

namespace orbit {

// The host's language service: "Chinese", "ChineseSimplified", "ChineseTraditional" or
// "English"; setting a language takes effect at the next start, which GameQuit leads to.
class LanguageMgr {
 public:
  virtual ~LanguageMgr() = default;
  virtual std::string_view GetLanguage() const = 0;
  virtual void SetLanguage(std::string_view tag) = 0;
  virtual void GameQuit() = 0;
};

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
