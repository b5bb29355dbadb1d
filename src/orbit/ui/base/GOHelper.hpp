#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "orbit/platform/gui/GameObject.hpp"
#include "orbit/platform/services/WidgetValue.hpp"
#include "orbit/ui/base/Layout.hpp"
#include "orbit/ui/base/LayoutOwner.hpp"

namespace orbit {

class Log;
class TextLookup;
class UGuiManager;

// Widget lookup and layout binding: what a screen, a row or a tab needs to bind its widgets.
class GOHelper {
 public:
  GOHelper(Log& log, const TextLookup& texts, UGuiManager& gui)
      : log_(log), texts_(texts), gui_(gui) {}

  // The host's SysUtil.FindChild.
  gui::GameObject FindChild(gui::GameObject root, std::string_view name) const;
  // Follows a "|" path of names from the root; an empty path is the root. A name not found
  // logs "*** Can not find widget: " and the whole path, and gives absent.
  gui::GameObject GetObject(gui::GameObject root, std::string_view path) const;
  // The same, keeping where the path led for the next root of the same prefab shape.
  gui::GameObject GetObject(gui::GameObject root, std::string_view path,
                            SysUtil::PathCache& found) const {
    if (root.IsNil()) return {};
    gui::GameObject at = SysUtil::FindPath(root, path, found);
    if (at.IsNil()) NotFound(path);
    return at;
  }

  // Binds every entry of the table below the root for its owner. An entry whose widget is
  // missing logs and leaves its field as it was; the others are bound all the same. Handlers
  // run only while the owner lives.
  // A table kept while the owner lives (built once: a static of a row class, or a member of
  // the owner) is referred to: a listener is the owner's life and its entry's handler, which
  // allocates nothing.
  template <class Owner>
  void ParseTable(const Layout<Owner>& layout, gui::GameObject root, Owner& owner) {
    BindTable(layout, root, owner, true);
  }
  // A table made for this call: each listener keeps a copy of its handler.
  template <class Owner>
  void ParseTable(Layout<Owner>&& layout, gui::GameObject root, Owner& owner) {
    BindTable(layout, root, owner, false);
  }

  Log& GetLog() const { return log_; }
  const TextLookup& Texts() const { return texts_; }
  UGuiManager& Gui() const { return gui_; }

 private:
  // A listener of a kept table's entry: runs its handler while the owner lives.
  template <class Owner>
  struct KeptHandler {
    LayoutOwner::Life life;
    const WidgetHandler<Owner>* handler;
    void operator()(const gui::WidgetValue& value) const {
      if (LayoutOwner* alive = life.Owner()) (*handler)(static_cast<Owner&>(*alive), value);
    }
  };

  template <class Owner>
  void BindTable(const Layout<Owner>& layout, gui::GameObject root, Owner& owner, bool kept) {
    static_assert(std::is_base_of_v<LayoutOwner, Owner>, "a layout binds for a LayoutOwner");
    BoundWidget bound;  // one for the table, emptied for each entry (a few hundred bytes)
    for (const auto& [kind, entries] : layout) {
      if (entries.empty()) continue;
      // Read once per table: a kept table binds every later root without comparing keys.
      int16_t& read = entries.front().kindRead;
      if (read < 0) read = KindOf(kind).Code();
      Kind which = Kind::FromCode(read);
      for (const LayoutEntry<Owner>& entry : entries) {
        bound.Clear();
        if (!Resolve(kind, which, entry, root, bound)) continue;
        if (entry.store) entry.store(owner, bound);
        if (!entry.handler) continue;
        if (kept) {
          Listen(kind, bound.object, KeptHandler<Owner>{owner.LifeHandle(), &entry.handler});
        } else {
          Listen(kind, bound.object,
                 owner.WhileAlive([self = &owner, handler = entry.handler](
                                      const gui::WidgetValue& v) { handler(*self, v); }));
        }
      }
    }
  }

  // What a kind key binds: two bytes, passed and compared in a register.
  struct Kind {
    enum Binds : uint8_t { Widget, Image, TextLanguage, Timer, List, Component };
    static constexpr uint8_t kUnknown = 0xff;  // a component key no kind has
    Binds binds = Widget;
    uint8_t component = kUnknown;  // Component: which one
    static_assert(gui::kComponentKindCount < 32);
    int16_t Code() const {
      return static_cast<int16_t>(binds * 32 + (component == kUnknown ? 0 : 1 + component));
    }
    static Kind FromCode(int16_t code) {
      int c = code % 32;
      return {static_cast<Binds>(code / 32), c == 0 ? kUnknown : static_cast<uint8_t>(c - 1)};
    }
  };
  static Kind KindOf(std::string_view kind);
  bool Resolve(std::string_view kind, Kind which, const LayoutTarget& entry, gui::GameObject root,
               BoundWidget& out);
  void Listen(std::string_view kind, gui::GameObject object, gui::Listener callback);
  void Missing(std::string_view what, const std::string& path) const;
  void NotFound(std::string_view path) const;

  Log& log_;
  const TextLookup& texts_;
  UGuiManager& gui_;
};

}  // namespace orbit
