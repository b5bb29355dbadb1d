/*
 * Maps component kinds to their text names and back by scanning one table in either direction, so
 * the two lookups cannot disagree.
 */
#include "orbit/platform/services/WidgetValue.hpp"

#include <array>
#include <utility>

namespace orbit::gui {

namespace {
// A kind added without a row leaves a value-initialised pair, Text with an empty name, which an
// empty lookup would then match.
constexpr std::array<std::pair<ComponentKind, std::string_view>, kComponentKindCount> kNames{{
    {ComponentKind::Text, "Text"},
    {ComponentKind::Image, "Image"},
    {ComponentKind::Button, "Button"},
    {ComponentKind::Toggle, "Toggle"},
    {ComponentKind::Slider, "Slider"},
    {ComponentKind::InputField, "InputField"},
    {ComponentKind::ScrollRect, "ScrollRect"},
    {ComponentKind::Timer, "Timer"},
    {ComponentKind::BarcodeCam, "BarcodeCam"},
}};
}  // namespace

std::optional<ComponentKind> ComponentKindFromName(std::string_view name) {
  for (const auto& [kind, text] : kNames) {
    if (text == name) return kind;
  }
  return std::nullopt;
}

std::string_view ComponentKindName(ComponentKind kind) {
  for (const auto& [k, text] : kNames) {
    if (k == kind) return text;
  }
  return "?";
}

}  // namespace orbit::gui
