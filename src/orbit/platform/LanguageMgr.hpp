#pragma once

#include <string>
#include <string_view>

#include "orbit/platform/HostJournal.hpp"
#include "orbit/platform/PreferenceStore.hpp"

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

// Once attached to a preference store (at every start of the headless host), the language
// chosen in an earlier run is the language of this one, and SetLanguage keeps the choice there
// for the next.
class HeadlessLanguageMgr final : public LanguageMgr {
 public:
  static constexpr std::string_view kPreferenceKey = "LanguageMgr.Language";

  explicit HeadlessLanguageMgr(HostJournal& journal, std::string language = "ChineseSimplified")
      : journal_(journal), language_(std::move(language)) {}

  void Attach(PreferenceStore& store) {
    store_ = &store;
    if (auto saved = store.GetString(kPreferenceKey); saved && !saved->empty()) language_ = *saved;
  }
  std::string_view GetLanguage() const override { return language_; }
  void SetLanguage(std::string_view tag) override {
    journal_.Record("LanguageMgr.SetLanguage(" + std::string(tag) + ")");
    language_ = std::string(tag);
    if (store_ != nullptr) store_->SetString(kPreferenceKey, tag);
  }
  void GameQuit() override {
    journal_.Record("LanguageMgr.GameQuit()");
    quit_ = true;
  }
  bool QuitRequested() const { return quit_; }

 private:
  HostJournal& journal_;
  std::string language_;
  PreferenceStore* store_ = nullptr;
  bool quit_ = false;
};

}  // namespace orbit
