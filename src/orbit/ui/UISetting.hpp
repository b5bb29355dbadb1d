#pragma once

#include "orbit/platform/gui/Slider.hpp"
#include "orbit/platform/gui/Text.hpp"
#include "orbit/platform/gui/Toggle.hpp"
#include "orbit/platform/services/ClientConfig.hpp"
#include "orbit/platform/services/Log.hpp"
#include "orbit/ui/base/UIBase.hpp"

namespace orbit {

class Texts;

// The settings screen: drag speed, music, sound and attack lines, written to the host's
// settings store as they change and saved when the screen closes; leads to the language switch.
class UISetting final : public UIBase {
 public:
  static constexpr const char* kScreenId = "Menu/UI_GameSetting";

  // What of the host it uses; the host lends each for the runtime's life.
  struct Services {
    Log& log;
    ClientConfig& clientConfig;
  };

  UISetting(UIManager& ui, const Texts& texts, Services host);

  void Create() override;
  void Reset() override;
  // Closes the screen, saves the settings and tells the host they changed.
  void Close() override;

  void onChangeDrugSpeed(float value);
  void onToggleLine(bool on);
  void onToggleMusic(bool on);
  void onToggleSound(bool on);
  void LanguageSwitchBtnClick();

  gui::Slider dragSpeedSlider;
  gui::Text dragSpeedText;
  gui::Toggle attackLineToggle;
  gui::Toggle musicToggle;
  gui::Toggle soundToggle;
  gui::Text languageText;

 private:
  void ShowDragSpeed(float value);

  const Texts& texts_;
  Services host_;
};

}  // namespace orbit
