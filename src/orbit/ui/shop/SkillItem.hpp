#pragma once

#include <string>
#include <string_view>

#include "orbit/platform/gui/Text.hpp"
#include "orbit/ui/base/PoolItem.hpp"
#include "orbit/ui/base/UIImage.hpp"
#include "orbit/ui/shop/SkinRowContext.hpp"

namespace orbit {

struct SkillElement {
  const SkinRowContext* context = nullptr;
  std::string_view skillId;  // decimal text, as the skill cell holds it
};

// A skill row: name, description, icon and the colour frame of its quality.
class SkillItem final : public PoolItemOf<SkillElement> {
 public:
  void Init() override;
  void UpdateUI(const SkillElement& element) override;

  gui::Text nameText;
  gui::Text desText;
  UIImage icon;
  UIImage frame;

 private:
  std::string frameSprite_;
};

}  // namespace orbit
