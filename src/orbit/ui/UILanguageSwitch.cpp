#include "orbit/ui/UILanguageSwitch.hpp"

#include <string>

#include "orbit/config/DataUtil.hpp"
#include "orbit/ui/LanguageItem.hpp"

namespace orbit {

UILanguageSwitch::UILanguageSwitch(UIManager& manager, const DataUtil& data, Services host)
    : UIBase(manager, kScreenId), data_(data), host_(host) {
  HostHandler("Close", &UILanguageSwitch::Close);
}

void UILanguageSwitch::Create() {
  Init(Layout<UILanguageSwitch>{
      {"Text_Language", {Label<UILanguageSwitch>("Title", "UI_GameSetting_LanguageSwitch_Title")}},
      {"List", {Bind(&UILanguageSwitch::list, "List", ItemClass<LanguageItem>(*this))}},
  });
}

void UILanguageSwitch::Reset() {
  list.update(data_.GetCfgLanguageData());
}

void UILanguageSwitch::AskToSwitch(std::string_view tag) {
  const TextLookup& texts = data_;
  host_.gui.ShowDailogByScript(texts.GetText("UILanguageSwitch_LanguageSwitch"),
                               texts.GetText("ConfirmBoxData_Ensure"),
                               texts.GetText("ConfirmBoxData_Cancel"),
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
