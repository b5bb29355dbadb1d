#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <string>

#include "orbit/platform/gui/GameObject.hpp"
#include "orbit/platform/gui/PrefabBuilder.hpp"
#include "orbit/platform/gui/Scene.hpp"
#include "orbit/platform/headless/HeadlessHost.hpp"

namespace orbit {
namespace {

using gui::ComponentKind;
using gui::GameObject;

// Every component kind by its name: a prefab puts it in its own slot only, so the object and
// its clone answer Has for that kind alone, and the host takes a listener only on the kinds
// with an event, and only under the kind's own name.
TEST(ComponentKinds, EachKindLandsInItsOwnSlot) {
  struct Case {
    std::string_view name;
    bool takesListener;
  };
  const Case cases[] = {
      {"Text", false},       {"Image", false}, {"Button", true},
      {"Toggle", true},      {"Slider", true}, {"InputField", true},
      {"ScrollRect", false}, {"Timer", false}, {"BarcodeCam", false},
  };
  static_assert(std::size(cases) == gui::kComponentKindCount);
  HeadlessHost host;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name));
    std::optional<ComponentKind> kind = gui::ComponentKindFromName(c.name);
    ASSERT_TRUE(kind.has_value());
    std::string error;
    GameObject root = PrefabBuilder::Build(
        host.gui.GetScene(), "Root\n  Widget " + std::string(c.name) + "\n", {}, error);
    ASSERT_FALSE(root.IsNil()) << error;
    GameObject widget = root.Child(0);
    GameObject copy = gui::Instantiate(widget);
    for (size_t k = 0; k < gui::kComponentKindCount; ++k) {
      auto other = static_cast<ComponentKind>(k);
      EXPECT_EQ(widget.Has(other), other == *kind) << gui::ComponentKindName(other);
      EXPECT_EQ(copy.Has(other), other == *kind) << gui::ComponentKindName(other);
    }
    for (const Case& listenOn : cases) {
      bool expected = listenOn.name == c.name && c.takesListener;
      EXPECT_EQ(host.gui.AddListener(widget, listenOn.name, [](const gui::WidgetValue&) {}),
                expected)
          << "listening on " << listenOn.name;
    }
    EXPECT_FALSE(host.gui.AddListener(widget, "Sprite", [](const gui::WidgetValue&) {}));
    gui::Destroy(root);
  }
}

}  // namespace
}  // namespace orbit
