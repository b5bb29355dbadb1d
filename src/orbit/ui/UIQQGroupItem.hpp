#pragma once

#include <string>

#include "orbit/platform/gui/Text.hpp"
#include "orbit/platform/services/ClientConfig.hpp"
#include "orbit/ui/base/ListViewItem.hpp"

namespace orbit {

class UIQQGroup;

// A community group: its name and number; pressing the row copies the number.
class UIQQGroupItem final : public ListViewItemOf<CommunityGroup, UIQQGroup> {
 public:
  using ListViewItemOf<CommunityGroup, UIQQGroup>::ListViewItemOf;

  void createUI() override;
  void setData(const CommunityGroup& group) override;
  void onClickCopy();

  gui::Text title;
  gui::Text numberText;
  std::string number;
};

}  // namespace orbit
