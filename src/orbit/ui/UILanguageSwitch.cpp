#include "orbit/ui/UILanguageSwitch.hpp"

#include <string>

#include "orbit/texts/Texts.hpp"
#include "orbit/ui/LanguageItem.hpp"

namespace orbit {

UILanguageSwitch::UILanguageSwitch(UIManager& manager, const Texts& texts, Services host)
    : UIBase(manager, kScreenId), texts_(texts), host_(host) {
  HostHandler("Close", &UILanguageSwitch::Close);
}

void UILanguageSwitch::Create() {
  Init(Layout<UILanguageSwitch>{
      {"Text_Language", {Label<UILanguageSwitch>("Title", "UI_GameSetting_LanguageSwitch_Title")}},
      {"List", {Bind(&UILanguageSwitch::list, "List", ItemClass<LanguageItem>(*this))}},
  });
}

void UILanguageSwitch::Reset() {
  list.update(texts_.GetCfgLanguageData());
}

void UILanguageSwitch::AskToSwitch(std::string_view tag) {
  host_.gui.ShowDailogByScript(texts_.GetText("UILanguageSwitch_LanguageSwitch"),
                               texts_.GetText("ConfirmBoxData_Ensure"),
                               texts_.GetText("ConfirmBoxData_Cancel"),
                               [this, chosen = std::string(tag)] { Switch(chosen); });
}

void UILanguageSwitch::Switch(std::string_view tag) {
  host_.language.SetLanguage(tag);
  Close();
  // The settings screen saves only when it closes, and it is still open under this one: save
  // now, or the quit loses what was changed there.
  host_.clientConfig.Save();
  host_.language.GameQuit();
}

}  // namespace orbit
