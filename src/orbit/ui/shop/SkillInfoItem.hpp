#pragma once

#include "orbit/platform/gui/Text.hpp"
#include "orbit/tables/TableCells.hpp"
#include "orbit/ui/base/PoolItem.hpp"
#include "orbit/ui/shop/SkinRowContext.hpp"

#include <string>

namespace orbit {

// An attribute entry and a value to show for it: a raw amount divided by the attribute's scale.
struct SkillInfoElement {
  const SkinRowContext* context = nullptr;
  AttrPair attr;
};

// An attribute row (the skin details' additional attributes, the loadout's combat attributes):
// the attribute's format with its value, signed when the attribute asks for it. Pressing it
// shows the description.
class SkillInfoItem final : public PoolItemOf<SkillInfoElement> {
 public:
  void Init() override;
  void UpdateUI(const SkillInfoElement& element) override;
  void ClickEvent();

  gui::Text attrText;

 private:
  SkillInfoElement element_;
  std::string scratch_;
};

}  // namespace orbit
