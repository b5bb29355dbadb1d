/*
 * Draws one attribute row from an id with its raw amount. UpdateUI keeps the element, and
 * ClickEvent looks the attribute up again from it to show the description.
 */
#include "orbit/ui/shop/SkillInfoItem.hpp"

#include "orbit/config/DataUtil.hpp"
#include "orbit/texts/Texts.hpp"
#include "orbit/ui/UITipsDesc.hpp"
#include "orbit/ui/shop/AttrText.hpp"

namespace orbit {

void SkillInfoItem::Init() {
  // Built once for the class: every row binds from the same table.
  static const Layout<SkillInfoItem> layout{{"Text", {Bind(&SkillInfoItem::attrText, "Attr")}},
                                            {"Button", {Listen("", &SkillInfoItem::ClickEvent)}}};
  ParseLayout(layout);
}

void SkillInfoItem::UpdateUI(const SkillInfoElement& element) {
  element_ = element;
  bool shown = AttrText::WritePair(scratch_, element.context->data, element.context->texts,
                                   element.attr, true);
  // An attribute without a row, or with a scale of 0, gives an empty text here and a hidden label
  // below.
  attrText.SetText(scratch_);
  attrText.Object().SetActive(shown);
}

void SkillInfoItem::ClickEvent() {
  // The context is null until the first UpdateUI, so a press before that does nothing.
  if (element_.context == nullptr) return;
  const DataUtil& data = element_.context->data;
  const AttrIdRow* attr = data.GetAttr(element_.attr.id);
  if (attr == nullptr) return;
  element_.context->tips.ShowTips_Pos(element_.context->texts.GetText(attr->AttrDes),
                                      gameObject.Position() + gui::Vec3{1, 0, 0});
}

}  // namespace orbit
