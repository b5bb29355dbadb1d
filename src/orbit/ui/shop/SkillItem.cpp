/*
 * Looks a skill up by its id at each update and fills the row's texts and sprites from the table.
 * The element is not kept, as the row handles no press.
 */
#include "orbit/ui/shop/SkillItem.hpp"

#include "orbit/common/Constants.hpp"
#include "orbit/config/DataUtil.hpp"
#include "orbit/texts/Texts.hpp"
#include "orbit/util/TextFormat.hpp"

namespace orbit {

void SkillItem::Init() {
  // Built once for the class: every row binds from the same table.
  static const Layout<SkillItem> layout{
      {"Text", {Bind(&SkillItem::nameText, "Name"), Bind(&SkillItem::desText, "Des")}},
      {"Image", {Bind(&SkillItem::icon, "Icon"), Bind(&SkillItem::frame, "Frame")}}};
  ParseLayout(layout);
}

void SkillItem::UpdateUI(const SkillElement& element) {
  const DataUtil& data = element.context->data;
  const SkillRow* skill = data.GetSkillData(element.skillId);
  if (skill == nullptr) return;
  nameText.SetText(element.context->texts.GetText(skill->SkillName));
  desText.SetText(element.context->texts.GetText(skill->SkillDes));
  icon.SetSprite(skill->iconPath, skill->icon);
  // The sprite name ends in the colour number: a SkillColor of 3 gives "skillcolor_3". The assign
  // drops the name of the previous update before the number is appended.
  frameSprite_.assign("skillcolor_");
  AppendInteger(frameSprite_, skill->SkillColor);
  frame.SetSprite(common::SkillColorPath, frameSprite_);
}

}  // namespace orbit
