#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>
#include <variant>

namespace orbit::gui {

// The value a widget passes with its event: nothing (a button), the new on/off state (a
// toggle), the new value (a slider) or the new text (an input field).
using WidgetValue = std::variant<std::monostate, bool, float, std::string_view>;

// A listener attached at run time (UGuiManager.AddListener); clones do not copy it.
using Listener = std::function<void(const WidgetValue&)>;

// The component kinds of the widget toolkit, named as layout tables and prefabs name them.
enum class ComponentKind {
  Text,
  Image,
  Button,
  Toggle,
  Slider,
  InputField,
  ScrollRect,
  Timer,
  BarcodeCam
};
inline constexpr size_t kComponentKindCount = static_cast<size_t>(ComponentKind::BarcodeCam) + 1;

std::optional<ComponentKind> ComponentKindFromName(std::string_view name);
std::string_view ComponentKindName(ComponentKind kind);

}  // namespace orbit::gui
