/*
 * Shows the configured community groups as rows. Each showing reads the configuration afresh into
 * groups_ and fills the list from that member, and a row's press returns through Copy, which
 * passes the number to the mobile service.
 */
#include "orbit/ui/UIQQGroup.hpp"

#include "orbit/ui/UIQQGroupItem.hpp"

namespace orbit {

UIQQGroup::UIQQGroup(UIManager& manager, Services host) : UIBase(manager, kScreenId), host_(host) {
  HostHandler("Close", &UIQQGroup::Close);
}

void UIQQGroup::Create() {
  Init(Layout<UIQQGroup>{
      {"Text_Language",
       {Label<UIQQGroup>("Tips", "UI_QQGroup_Line_Tips"),
        Label<UIQQGroup>("OpenQQBtn|Text", "UI_QQGroup_OpenQQBtn_Text")}},
      {"List", {Bind(&UIQQGroup::list, "List", ItemClass<UIQQGroupItem>(*this))}},
  });
}

void UIQQGroup::Reset() {
  groups_ = host_.clientConfig.CommunityGroups();
  list.update(groups_);
}

void UIQQGroup::Copy(std::string_view number) {
  host_.mobile.PasteText(number);
}

}  // namespace orbit
