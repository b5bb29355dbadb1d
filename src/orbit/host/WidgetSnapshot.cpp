/*
 * Copies what a widget node shows into a flat snapshot and tells whether a later look at the node
 * would differ. Matches and Take go together: a field that Take fills from the node has to be
 * compared in Matches under the same condition, or a change to it goes unnoticed. Both reduce the
 * node's optional components to one bit mask, which Kind then reads to pick a single label. Take
 * also derives the plain text, by way of the tag filter.
 */
#include "orbit/host/WidgetSnapshot.hpp"

#include <array>
#include <tuple>
#include <utility>

namespace orbit::host {

namespace {

using gui::ComponentKind;

// The mask works with Has only while slot order equals the enum's order: a node with just the
// first and third slots gives 1 + 4 = 5.
uint32_t ComponentsOf(const gui::WidgetNode& node) {
  // A bit per slot, in the slots' (the kinds') order.
  return std::apply(
      [&](auto... slot) {
        uint32_t bits = 0, bit = 1;
        ((bits |= (node.*slot).has_value() ? bit : 0, bit <<= 1), ...);
        return bits;
      },
      gui::kComponentSlots);
}

// The rich-text tags a text widget renders: "<b>", "<color=#F00>", "</color>".
bool IsRichTag(std::string_view tag) {
  bool closing = !tag.empty() && tag.front() == '/';
  if (closing) tag.remove_prefix(1);
  size_t equals = tag.find('=');
  std::string_view name = tag.substr(0, equals);
  // So "color=#F00" passes, while "color=", "b=1" and "/size=3" stay as text.
  if (equals != std::string_view::npos)  // a value: only an opening size or colour, not empty
    return !closing && equals + 1 < tag.size() && (name == "size" || name == "color");
  static constexpr std::array<std::string_view, 8> kTags{"b",    "i",     "u",   "s",
                                                         "size", "color", "sup", "sub"};
  for (std::string_view known : kTags) {
    // A bare size or colour counts only as an end tag, since its opening form needs a value.
    if (name == known) return closing || (name != "size" && name != "color");
  }
  return false;
}

}  // namespace

void AppendPlainText(std::string_view rich, std::string& out) {
  size_t at = 0;
  while (at < rich.size()) {
    size_t open = rich.find('<', at);
    if (open == std::string_view::npos) break;
    size_t close = rich.find('>', open + 1);
    if (close == std::string_view::npos) break;
    if (IsRichTag(rich.substr(open + 1, close - open - 1))) {
      out.append(rich.substr(at, open - at));
      at = close + 1;
    } else {
      // Only the text up to and including this '<' is given out, so a tag starting inside the
      // rejected span is still found: "<<b>x" becomes "<x".
      out.append(rich.substr(at, open + 1 - at));
      at = open + 1;
    }
  }
  out.append(rich.substr(at));
}

std::string_view WidgetSnapshot::Kind() const {
  // What a user acts on first, then what is read, then the rest.
  static constexpr std::array kOrder{
      ComponentKind::Button,     ComponentKind::Toggle, ComponentKind::Slider,
      ComponentKind::InputField, ComponentKind::Text,   ComponentKind::Image,
      ComponentKind::ScrollRect, ComponentKind::Timer,  ComponentKind::BarcodeCam};
  // A kind added without a place in this list stops the build.
  static_assert(kOrder.size() == gui::kComponentKindCount);
  for (ComponentKind kind : kOrder) {
    if (Has(kind)) return gui::ComponentKindName(kind);
  }
  return "Object";
}

bool WidgetSnapshot::Matches(const gui::WidgetNode& node, bool nowShown,
                             gui::Vec3 worldPosition) const {
  // Comparing the masks here also catches a component that came or went, so the checks below need
  // only look at those present.
  if (active != node.activeSelf || shown != nowShown || layer != node.layer ||
      !(position == worldPosition) || name != node.name || components != ComponentsOf(node))
    return false;
  if (node.text && (text != node.text->text || !(color == node.text->color))) return false;
  if (node.image) {
    if (sprite != node.image->sprite || fill != node.image->fillAmount) return false;
    // The one colour field holds the text's when both exist, so the image's is then ignored.
    if (!node.text && !(color == node.image->color)) return false;
  }
  if (node.toggle && toggle != node.toggle->isOn) return false;
  if (node.slider && (slider != node.slider->value || sliderMin != node.slider->minValue ||
                      sliderMax != node.slider->maxValue))
    return false;
  if (node.inputField &&
      (input != node.inputField->text || placeholder != node.inputField->placeholder))
    return false;
  if (node.button && enabled != node.button->interactable) return false;
  return true;
}

void WidgetSnapshot::Take(const gui::WidgetNode& node, bool nowShown, gui::Vec3 worldPosition) {
  active = node.activeSelf;
  shown = nowShown;
  layer = node.layer;
  position = worldPosition;
  if (name != node.name) name = node.name;
  components = ComponentsOf(node);
  if (node.text) {
    if (text != node.text->text) {
      text = node.text->text;
      plain.clear();
      AppendPlainText(text, plain);
    }
    color = node.text->color;
  } else {
    text.clear();
    plain.clear();
    color = node.image ? node.image->color : Color::White();
  }
  sprite = node.image ? node.image->sprite : nullptr;
  fill = node.image ? node.image->fillAmount : 1;
  toggle = node.toggle && node.toggle->isOn;
  // Without a slider the old numbers stay; Matches doesn't compare them then.
  if (node.slider) {
    slider = node.slider->value;
    sliderMin = node.slider->minValue;
    sliderMax = node.slider->maxValue;
  }
  if (node.inputField) {
    if (input != node.inputField->text) input = node.inputField->text;
    if (placeholder != node.inputField->placeholder) placeholder = node.inputField->placeholder;
  } else {
    input.clear();
    placeholder.clear();
  }
  enabled = !node.button || node.button->interactable;
}

}  // namespace orbit::host
