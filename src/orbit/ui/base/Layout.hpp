#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "orbit/platform/gui/GameObject.hpp"
#include "orbit/platform/gui/SysUtil.hpp"
#include "orbit/ui/base/HandlerCall.hpp"
#include "orbit/ui/base/ListView.hpp"
#include "orbit/ui/base/SubPanel.hpp"
#include "orbit/ui/base/UIImage.hpp"
#include "orbit/ui/base/UIText.hpp"
#include "orbit/ui/base/UITimer.hpp"

namespace orbit {

// What binding one entry produced, for the owner's field to take.
struct BoundWidget {
  gui::GameObject object;
  std::optional<UIImage> image;
  std::optional<UIText> text;
  std::optional<UITimer> timer;
  std::optional<ListView> list;

  void Clear() {
    object = {};
    image.reset();
    text.reset();
    timer.reset();
    list.reset();
  }
};

// Where an entry binds and what its kind needs besides its field and handler: the same for
// every owner class, so resolving it is not made once per owner.
struct LayoutTarget {
  std::string path;               // "A|B|C"; empty for the root itself
  TextKey textKey;                // "Text_Language"
  ListView::ItemClass itemClass;  // "List"
  SubPanel* panel = nullptr;      // "Widget"
  // Where the path led below the last root bound (a table built once for a row class binds
  // every row of a list without searching names again).
  mutable SysUtil::PathCache found;
  // The group's kind key as GOHelper reads it, kept in the group's first entry once read
  // (-1 before).
  mutable int16_t kindRead = -1;
};

// One entry of a layout table: the owner's field (absent for listener-only entries), the child
// path and the kind's extra, and the handler of its event.
template <class Owner>
struct LayoutEntry : LayoutTarget {
  LayoutEntry() = default;
  // Entries written for a base class of the owner serve the owner too.
  template <class Base>
  requires(std::is_base_of_v<Base, Owner> && !std::is_same_v<Base, Owner>)
      LayoutEntry(LayoutEntry<Base> other)  // NOLINT: converts implicitly in a table
      : LayoutTarget(std::move(other)),
        store(std::move(other.store)),
        handler(std::move(other.handler)) {}

  std::function<void(Owner&, BoundWidget&)> store;
  WidgetHandler<Owner> handler;  // the component kinds
};

// A layout table: kind key to entries ("Widget", "Image", "Text_Language", "TimerItem",
// "List", and component kinds such as "Button", "Toggle", "Slider", "Text", "InputField").
template <class Owner>
using Layout = std::vector<std::pair<std::string, std::vector<LayoutEntry<Owner>>>>;

namespace detail {

template <class T>
void Assign(T& field, BoundWidget& bound) {
  if constexpr (std::is_same_v<T, gui::GameObject>) {
    field = bound.object;
  } else if constexpr (std::is_same_v<T, UIImage>) {
    // Taken, not copied: the binding empties `bound` for its next entry anyway.
    if (bound.image) field = std::move(*bound.image);
  } else if constexpr (std::is_same_v<T, UIText>) {
    if (bound.text) field = std::move(*bound.text);
  } else if constexpr (std::is_same_v<T, UITimer>) {
    if (bound.timer) field = *bound.timer;
  } else if constexpr (std::is_same_v<T, ListView>) {
    if (bound.list) field = std::move(*bound.list);
  } else {
    // A component handle: stored only when the object has that component.
    T component(bound.object);
    if (!component.IsNil()) field = component;
  }
}

template <class Owner, class C, class T>
std::function<void(Owner&, BoundWidget&)> Store(T C::*field) {
  return [field](Owner& owner, BoundWidget& bound) { Assign(owner.*field, bound); };
}

}  // namespace detail

// The field receives what the kind binds.
template <class Owner, class T>
LayoutEntry<Owner> Bind(T Owner::*field, std::string path) {
  LayoutEntry<Owner> e;
  e.store = detail::Store<Owner>(field);
  e.path = std::move(path);
  return e;
}

// "Text_Language": the label is set from the text key at binding.
template <class Owner>
LayoutEntry<Owner> Bind(UIText Owner::*field, std::string path, TextKey textKey) {
  LayoutEntry<Owner> e = Bind(field, std::move(path));
  e.textKey = textKey;
  return e;
}

// "Text_Language" without a field: a static label, localised once at binding and never touched
// again.
template <class Owner>
LayoutEntry<Owner> Label(std::string path, TextKey textKey) {
  LayoutEntry<Owner> e;
  e.path = std::move(path);
  e.textKey = textKey;
  return e;
}

// "List": rows of the given class (ItemClass<Row>(screen)).
template <class Owner>
LayoutEntry<Owner> Bind(ListView Owner::*field, std::string path, ListView::ItemClass rowClass) {
  LayoutEntry<Owner> e = Bind(field, std::move(path));
  e.itemClass = std::move(rowClass);
  return e;
}

// "Widget" with a sub-panel: the panel gets InitUI(object) and the field the panel.
template <class Owner, class P>
requires std::is_base_of_v<SubPanel, P> LayoutEntry<Owner> Bind(P* Owner::*field, std::string path,
                                                                P& panel) {
  LayoutEntry<Owner> e;
  e.store = [field, p = &panel](Owner& owner, BoundWidget&) { owner.*field = p; };
  e.path = std::move(path);
  e.panel = &panel;
  return e;
}

// A component kind with a handler of the event's value (or of nothing).
template <class Owner, class T, class C, class... A>
requires std::is_base_of_v<C, Owner> LayoutEntry<Owner> Bind(T Owner::*field, std::string path,
                                                             void (C::*handler)(A...)) {
  LayoutEntry<Owner> e = Bind(field, std::move(path));
  e.handler = MakeHandler(handler);
  return e;
}

// A component kind with a handler given a fixed parameter.
template <class Owner, class T, class C, class P, class V>
requires std::is_base_of_v<C, Owner> LayoutEntry<Owner> Bind(T Owner::*field, std::string path,
                                                             void (C::*handler)(P), V parameter) {
  LayoutEntry<Owner> e = Bind(field, std::move(path));
  e.handler = MakeHandler(handler, std::move(parameter));
  return e;
}

// A listener only, no field.
template <class C, class... A>
LayoutEntry<C> Listen(std::string path, void (C::*handler)(A...)) {
  LayoutEntry<C> e;
  e.path = std::move(path);
  e.handler = MakeHandler(handler);
  return e;
}
template <class C, class P, class V>
LayoutEntry<C> Listen(std::string path, void (C::*handler)(P), V parameter) {
  LayoutEntry<C> e;
  e.path = std::move(path);
  e.handler = MakeHandler(handler, std::move(parameter));
  return e;
}

}  // namespace orbit
