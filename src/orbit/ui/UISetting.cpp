/*
 * Puts the stored settings on the controls and writes each change straight back to the store.
 * Reset copies the store to the controls, the change handlers copy a control's new value to the
 * store, and Close saves the store and announces it. The store is the only state they share: the
 * screen keeps no copy of the old values, so closing it keeps the changes and cannot undo them.
 */
#include "orbit/ui/UISetting.hpp"

#include <cmath>

#include "orbit/platform/services/Log.hpp"
#include "orbit/texts/Texts.hpp"
#include "orbit/ui/UILanguageSwitch.hpp"
#include "orbit/util/TextFormat.hpp"

namespace orbit {

namespace {

// The captions of each toggle: the object and its label's key.
struct ToggleCaption {
  const char* object;
  TextKey key;
};
constexpr ToggleCaption kToggleCaptions[] = {{"On", "UI_GameSetting_On"},
                                             {"Off", "UI_GameSetting_Off"}};

// The slider's value as the screen shows it: × 100, rounded down. A float such as 0.29 is
// stored as 0.2899999...; the small allowance keeps it at 29 instead of 28.
std::string DragSpeedText(float value) {
  // Widening to double before the product keeps the allowance from being lost in float rounding:
  // 0.29 gives about 28.9999992, the allowance lifts it to 29.0000992, and floor makes 29. A true
  // fraction is still cut: 0.295 also shows 29.
  return FormatNumber(std::floor(static_cast<double>(value) * 100 + 1e-4));
}

// Appends both captions below the toggle's path: "BGMToggle" adds "BGMToggle|On" and
// "BGMToggle|Off".
template <class Owner>
void AddToggleCaptions(std::vector<LayoutEntry<Owner>>& labels, const std::string& toggle) {
  for (const ToggleCaption& caption : kToggleCaptions) {
    labels.push_back(Label<Owner>(toggle + "|" + caption.object, caption.key));
  }
}

}  // namespace

UISetting::UISetting(UIManager& manager, const Texts& texts, Services host)
    : UIBase(manager, kScreenId), texts_(texts), host_(host) {
  HostHandler("LanguageSwitchBtnClick", &UISetting::LanguageSwitchBtnClick);
  HostHandler("Close", &UISetting::Close);
}

void UISetting::Create() {
  // Kept in a vector of its own so that the loop below can add the toggles' captions; it must be
  // complete before it is moved into the layout.
  std::vector<LayoutEntry<UISetting>> labels{
      Label<UISetting>("Title", "UI_GameSetting_Title"),
      Label<UISetting>("DragSpeedSlider|TitleText", "UI_GameSetting_DragSpeedSlider_TitleText"),
      Label<UISetting>("AttackLineToggle|TitleText", "UI_GameSetting_AttackLineToggle_TitleText"),
      Label<UISetting>("BGMToggle|TitleText", "UI_GameSetting_BGMToggle_TitleText"),
      Label<UISetting>("SoundToggle|TitleText", "UI_GameSetting_SoundToggle_TitleText"),
      Label<UISetting>("Language|TitleText", "UI_GameSetting_Language_TitleText"),
  };
  for (const char* toggle : {"AttackLineToggle", "BGMToggle", "SoundToggle"}) {
    AddToggleCaptions(labels, toggle);
  }
  Init(Layout<UISetting>{
      {"Text_Language", std::move(labels)},
      {"Slider",
       {Bind(&UISetting::dragSpeedSlider, "DragSpeedSlider", &UISetting::onChangeDrugSpeed)}},
      {"Text",
       {Bind(&UISetting::dragSpeedText, "DragSpeedSlider|Value"),
        Bind(&UISetting::languageText, "Language|Text")}},
      {"Toggle",
       {Bind(&UISetting::attackLineToggle, "AttackLineToggle", &UISetting::onToggleLine),
        Bind(&UISetting::musicToggle, "BGMToggle", &UISetting::onToggleMusic),
        Bind(&UISetting::soundToggle, "SoundToggle", &UISetting::onToggleSound)}},
  });
}

void UISetting::Reset() {
  ClientConfig& config = host_.clientConfig;
  // Written directly as well, because the slider's handler runs only on a change: if the slider
  // already stands at the stored value, nothing else would fill this text.
  ShowDragSpeed(config.ScreenDragSpeed());
  // With no current language name the text is cleared, so it cannot keep an earlier one.
  languageText.SetText(texts_.GetCurLanguageName().value_or(std::string_view()));
  // Setting the controls runs their handlers when a value changes; they write the same back.
  dragSpeedSlider.SetValue(config.ScreenDragSpeed());
  musicToggle.SetIsOn(config.IsMusicOn());
  soundToggle.SetIsOn(config.IsSoundOn());
  attackLineToggle.SetIsOn(config.IsAttackLineOn());
}

void UISetting::Close() {
  // The order matters to listeners: by the time the event goes out, the screen is closed and the
  // settings are saved.
  UIBase::Close();
  host_.clientConfig.Save();
  Emit("GameSettingChanged");
}

void UISetting::onChangeDrugSpeed(float value) {
  // The store takes the slider's value unrounded; only the text is cut to whole numbers.
  host_.clientConfig.SetScreenDragSpeed(value);
  ShowDragSpeed(value);
}

void UISetting::onToggleLine(bool on) {
  host_.log.Print("UISetting:onToggleAttack");
  // When the toggle itself made the call, it already has this value, so nothing changes and the
  // handler is not run a second time.
  attackLineToggle.SetIsOn(on);
  host_.clientConfig.SetIsAttackLineOn(on);
}

void UISetting::onToggleMusic(bool on) {
  host_.log.Print("UISetting:onToggleMusic");
  musicToggle.SetIsOn(on);
  host_.clientConfig.SetIsMusicOn(on);
}

void UISetting::onToggleSound(bool on) {
  host_.log.Print("UISetting:onToggleSound");
  soundToggle.SetIsOn(on);
  host_.clientConfig.SetIsSoundOn(on);
}

void UISetting::LanguageSwitchBtnClick() {
  ui.Open(UILanguageSwitch::kScreenId);
}

void UISetting::ShowDragSpeed(float value) {
  dragSpeedText.SetText(DragSpeedText(value));
}

}  // namespace orbit
