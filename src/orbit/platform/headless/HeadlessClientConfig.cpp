/*
 * Moves the player's four settings between the public fields and a preference store, as text under
 * the keys the setters also journal. Attach has to run before Save can persist anything; until
 * then Save just journals the call and counts it.
 */
#include "orbit/platform/headless/HeadlessClientConfig.hpp"

#include <charconv>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

namespace orbit {

namespace {

constexpr std::string_view kDragSpeed = "ClientConfig.ScreenDragSpeed";
constexpr std::string_view kMusic = "ClientConfig.IsMusicOn";
constexpr std::string_view kSound = "ClientConfig.IsSoundOn";
constexpr std::string_view kAttackLine = "ClientConfig.IsAttackLineOn";

void ReadBool(const PreferenceStore& store, std::string_view key, bool& out) {
  std::optional<std::string> text = store.GetString(key);
  // Exact match: "True", "1" or a missing key fits neither test and leaves the setting as it was.
  if (text == "true") out = true;
  if (text == "false") out = false;
}

void ReadFloat(const PreferenceStore& store, std::string_view key, float& out) {
  std::optional<std::string> text = store.GetString(key);
  if (!text) return;
  float value = 0;
  auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
  // The whole text has to be a number: "0.75" is taken, while "0.75x" stops parsing early and ""
  // fails, so both keep the old value.
  if (ec == std::errc() && end == text->data() + text->size()) out = value;
}

}  // namespace

void HeadlessClientConfig::Attach(std::shared_ptr<PreferenceStore> store) {
  store_ = std::move(store);
  ReadFloat(*store_, kDragSpeed, screenDragSpeed);
  ReadBool(*store_, kMusic, musicOn);
  ReadBool(*store_, kSound, soundOn);
  ReadBool(*store_, kAttackLine, attackLineOn);
}

void HeadlessClientConfig::Save() {
  journal_.Call("ClientConfig.Save");
  ++saves;
  if (store_ == nullptr) return;
  store_->SetString(kDragSpeed, FormatNumber(screenDragSpeed));
  store_->SetString(kMusic, BoolText(musicOn));
  store_->SetString(kSound, BoolText(soundOn));
  store_->SetString(kAttackLine, BoolText(attackLineOn));
}

}  // namespace orbit
