#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "orbit/platform/headless/HostJournal.hpp"
#include "orbit/platform/services/LanguageMgr.hpp"
#include "orbit/platform/services/PreferenceStore.hpp"

namespace orbit {

// Once attached to a preference store (at every start of the headless host), the language
// chosen in an earlier run is the language of this one, and SetLanguage keeps the choice there
// for the next.
class HeadlessLanguageMgr final : public LanguageMgr {
 public:
  static constexpr std::string_view kPreferenceKey = "LanguageMgr.Language";

  explicit HeadlessLanguageMgr(HostJournal& journal, std::string language = "ChineseSimplified")
      : journal_(journal), language_(std::move(language)) {}

  void Attach(std::shared_ptr<PreferenceStore> store) {
    store_ = std::move(store);
    if (auto saved = store_->GetString(kPreferenceKey); saved && !saved->empty()) {
      language_ = *saved;
    }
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
  std::shared_ptr<PreferenceStore> store_;
  bool quit_ = false;
};

}  // namespace orbit
