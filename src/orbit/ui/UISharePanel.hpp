#pragma once

#include <string>

#include "orbit/platform/gui/BarcodeCam.hpp"
#include "orbit/platform/gui/Text.hpp"
#include "orbit/platform/services/ClientConfig.hpp"
#include "orbit/platform/services/ShareUtil.hpp"
#include "orbit/ui/base/UIBase.hpp"

namespace orbit {

class LEventDispatcher;
class NetManager;
class PlayerManager;
struct L2CAckQueryShareResult;

// The share screen: the player's share link with its QR code, and what sharing earned today
// and this week (asked of the login server at every showing).
class UISharePanel final : public UIBase {
 public:
  static constexpr const char* kScreenId = "Menu/UI_Share";
  static constexpr const char* kOpenOrClose = "UISharePanel_OpenOrClose";

  // What of the host it uses; the host lends each for the runtime's life.
  struct Services {
    ClientConfig& clientConfig;
    ShareUtil& shareUtil;
  };

  UISharePanel(UIManager& ui, LEventDispatcher& dispatcher, NetManager& net,
               const PlayerManager& player, Services host);

  void Create() override;
  void Reset() override;
  void OnHide() override;

  void OnClickShare();
  void OnClickTopup();
  // The share page of the player: the configured endpoint, "/share/index.php?id=" and the id.
  std::string GetUrl() const;
  void OnShareResult(const L2CAckQueryShareResult& msg);

  gui::Text linkText;
  gui::BarcodeCam code;
  gui::Text todayText;
  gui::Text totalText;

 private:
  LEventDispatcher& dispatcher_;
  NetManager& net_;
  const PlayerManager& player_;
  Services host_;
};

}  // namespace orbit
