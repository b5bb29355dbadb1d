#pragma once

#include <string_view>
#include <vector>

#include "orbit/platform/services/ClientConfig.hpp"
#include "orbit/platform/services/TesselMobileManager.hpp"
#include "orbit/ui/base/ListView.hpp"
#include "orbit/ui/base/UIBase.hpp"

namespace orbit {

// The community groups: one row per configured group; pressing a row copies its number.
class UIQQGroup final : public UIBase {
 public:
  static constexpr const char* kScreenId = "Menu/UI_QQGroup";

  // What of the host it uses; the host lends each for the runtime's life.
  struct Services {
    ClientConfig& clientConfig;
    TesselMobileManager& mobile;
  };

  UIQQGroup(UIManager& ui, Services host);

  void Create() override;
  void Reset() override;
  void Copy(std::string_view number);

  ListView list;

 private:
  Services host_;
  std::vector<CommunityGroup> groups_;  // what the rows show, kept while they show it
};

}  // namespace orbit
