/*
 * Shows the player's share link as text and as a code to scan, and fills in the two earnings once
 * the login server answers. Reset does the local part at once and sends the query; OnShareResult
 * writes the figures later, so until then both texts keep what they held. Showing and hiding fire
 * the same event with true and false, which lets listeners follow whether the panel is up.
 */
#include "orbit/ui/UISharePanel.hpp"

#include "orbit/data/PlayerManager.hpp"
#include "orbit/net/NetManager.hpp"
#include "orbit/protocol/LoginMessages.hpp"
#include "orbit/protocol/MsgEnum.hpp"
#include "orbit/ui/UITopup.hpp"
#include "orbit/util/LEventDispatcher.hpp"
#include "orbit/util/TextFormat.hpp"

namespace orbit {

UISharePanel::UISharePanel(UIManager& manager, LEventDispatcher& dispatcher, NetManager& net,
                           const PlayerManager& player, Services host)
    : UIBase(manager, kScreenId), dispatcher_(dispatcher), net_(net), player_(player), host_(host) {
  HostHandler("Close", &UISharePanel::Close);
}

void UISharePanel::Create() {
  Init(Layout<UISharePanel>{
      {"Text_Language",
       {
           Label<UISharePanel>("Tab1|Title", "UI_Share_tab1_tab_title"),
           Label<UISharePanel>("Tab2|Title", "UI_Share_tab2_tab_title"),
           Label<UISharePanel>("Content|Title", "UI_Share_content_txt_title"),
           Label<UISharePanel>("Content|Content1", "UI_Share_txt_title_txt_content1"),
           Label<UISharePanel>("Content|Content2", "UI_Share_txt_title_txt_content2"),
           Label<UISharePanel>("Content|TodayGet|Title", "UI_Share_content_todayget"),
           Label<UISharePanel>("Content|TotalGet|Title", "UI_Share_content_totalget"),
           Label<UISharePanel>("Content|MyLink|Title", "UI_Share_content_mylink"),
           Label<UISharePanel>("Content|TwoDimCode|Title", "UI_Share_content_twodimCode_title"),
           Label<UISharePanel>("Content|SaveButton|Text", "UI_Share_saveButton_Text"),
           Label<UISharePanel>("Content|CopyButton|Text", "UI_Share_copyButton_Text"),
       }},
      {"Text",
       {Bind(&UISharePanel::linkText, "Content|MyLink|Link"),
        Bind(&UISharePanel::todayText, "Content|TodayGet|Value"),
        Bind(&UISharePanel::totalText, "Content|TotalGet|Value")}},
      {"BarcodeCam", {Bind(&UISharePanel::code, "Content|TwoDimCode|Code")}},
      {"Button",
       {Listen("Content|ShareButton", &UISharePanel::OnClickShare),
        Listen("Content|TopupButton", &UISharePanel::OnClickTopup)}},
  });
}

void UISharePanel::Reset() {
  dispatcher_.Fire(kOpenOrClose, true);
  // Built once for both widgets, so the text and the code carry the same link.
  std::string url = GetUrl();
  linkText.SetText(url);
  code.SetContent(url);
  C2LRequestQueryShare query;
  query.id = 1;
  // The request names the message it expects in answer and the member that handles it; Reset goes
  // on without waiting.
  net_.Request(MsgEnum::CLIENT_REQUEST_LOGIN_QUERY_SHARE, query,
               MsgEnum::LOGIN_ACK_CLIENT_QUERY_SHARE_RESULT,
               Delegate::Bind<&UISharePanel::OnShareResult>(this));
}

void UISharePanel::OnHide() {
  dispatcher_.Fire(kOpenOrClose, false);
}

void UISharePanel::OnClickShare() {
  host_.shareUtil.ShareToApp();
}

void UISharePanel::OnClickTopup() {
  // Opens the other screen without closing this one here.
  ui.Open(UITopup::kScreenId);
}

std::string UISharePanel::GetUrl() const {
  // The endpoint is read at each call and joined as it stands, so it must not end in a slash or
  // the path would start with two. For player 42 the link ends in "id=42".
  std::string url = host_.clientConfig.ShareEndpoint();
  url.append("/share/index.php?id=").append(U64ToText(player_.GetPlayerID()));
  return url;
}

void UISharePanel::OnShareResult(const L2CAckQueryShareResult& msg) {
  // Both counts are shown tenfold, so 3 reads as 30. The total text gets the week's count.
  todayText.SetText(FormatNumber(msg.uiDayShare * 10));
  totalText.SetText(FormatNumber(msg.uiWeekShare * 10));
}

}  // namespace orbit
