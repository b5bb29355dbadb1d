#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "orbit/platform/gui/Text.hpp"
#include "orbit/tables/TableCells.hpp"
#include "orbit/ui/base/PoolItem.hpp"
#include "orbit/ui/shop/SkinRowContext.hpp"

namespace orbit {

// What a base attribute row shows: the level row (no base entry) or a base entry with the
// growth entry at its position (none when the growth cell has none there).
struct SkinInfoElement {
  const SkinRowContext* context = nullptr;
  int32_t equipId = 0;
  std::optional<AttrPair> base;
  std::optional<AttrPair> growth;
  uint32_t level = 0;
};

// A base attribute row of the skin details: the value, the growth at the current level and the
// growth per level; the first row shows the level. Pressing an attribute row shows its
// description.
class SkinInfoItem final : public PoolItemOf<SkinInfoElement> {
 public:
  void Init() override;
  void UpdateUI(const SkinInfoElement& element) override;
  void ClickEvent();

  gui::Text attrText;
  gui::Text growthText;
  gui::Text growthPerLvText;

 private:
  SkinInfoElement element_;
  std::string scratch_;
};

}  // namespace orbit
