/*
 * Draws a row of the skin details in one of two forms: the skin's level when the element has no
 * base entry, otherwise an attribute's value with its growth. A row may change form between
 * updates, so UpdateUI sets the visibility of all three texts on both paths. It also keeps the
 * element, from which ClickEvent finds the description.
 */
#include "orbit/ui/shop/SkinInfoItem.hpp"

#include "orbit/config/DataUtil.hpp"
#include "orbit/texts/Texts.hpp"
#include "orbit/ui/UITipsDesc.hpp"
#include "orbit/ui/shop/AttrText.hpp"
#include "orbit/util/TextFormat.hpp"

namespace orbit {

void SkinInfoItem::Init() {
  // Built once for the class: every row binds from the same table.
  static const Layout<SkinInfoItem> layout{
      {"Text",
       {Bind(&SkinInfoItem::attrText, "Attr"), Bind(&SkinInfoItem::growthText, "Growth"),
        Bind(&SkinInfoItem::growthPerLvText, "GrowthPerLv")}},
      {"Button", {Listen("", &SkinInfoItem::ClickEvent)}}};
  ParseLayout(layout);
}

void SkinInfoItem::UpdateUI(const SkinInfoElement& element) {
  element_ = element;
  const DataUtil& data = element.context->data;
  if (!element.base) {
    scratch_.clear();
    AppendText(scratch_, element.context->texts.GetText("SkinInfo_SkinLv"),
               {uint64_t{element.level}});
    attrText.SetText(scratch_);
    attrText.Object().SetActive(true);
    // Hidden explicitly, because the same row may have shown an attribute with growth before.
    growthText.Object().SetActive(false);
    growthPerLvText.Object().SetActive(false);
    return;
  }
  // The base value is written without a sign, even for an attribute that asks for one.
  bool shown = AttrText::WritePair(scratch_, data, element.context->texts, *element.base, false);
  attrText.SetText(scratch_);
  attrText.Object().SetActive(shown);
  // Growth in ten-thousandths per level; a base entry without one shows no growth.
  bool grows = element.growth.has_value();
  if (grows) {
    // An amount of "5000" gives 0.5 per level, so at level 4 the growth text holds a plus and 2,
    // while the per-level text is filled with 0.5.
    double perLevel = AttrText::Amount(element.growth->amount) / 10000;
    scratch_.assign("+");
    AppendNumber(scratch_, perLevel * element.level);
    growthText.SetText(scratch_);
    scratch_.clear();
    AppendText(scratch_, element.context->texts.GetText("SkinInfo_GrowthAttr"), {perLevel});
    growthPerLvText.SetText(scratch_);
  }
  // Set on every update of an attribute row, so texts left from an earlier element with growth do
  // not stay visible.
  growthText.Object().SetActive(grows);
  growthPerLvText.Object().SetActive(grows);
}

void SkinInfoItem::ClickEvent() {
  if (element_.context == nullptr || !element_.base) return;  // the level row has no tips
  const DataUtil& data = element_.context->data;
  const AttrIdRow* attr = data.GetAttr(element_.base->id);
  if (attr == nullptr) return;
  element_.context->tips.ShowTips_Pos(element_.context->texts.GetText(attr->AttrDes),
                                      gameObject.Position() + gui::Vec3{4, 0, 0});
}

}  // namespace orbit
