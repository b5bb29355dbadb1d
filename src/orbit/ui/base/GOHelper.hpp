#pragma once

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

  // Binds every entry of the table below the root for its owner. An entry whose widget is
  // missing logs and leaves its field as it was; the others are bound all the same. Handlers
  // run only while the owner lives.
  template <class Owner>
  void ParseTable(const Layout<Owner>& layout, gui::GameObject root, Owner& owner) {
    static_assert(std::is_base_of_v<LayoutOwner, Owner>, "a layout binds for a LayoutOwner");
    for (const auto& [kind, entries] : layout) {
      for (const LayoutEntry<Owner>& entry : entries) {
        BoundWidget bound;
        if (!Resolve(kind, entry.path, root, entry.textKey, entry.itemClass, entry.panel, bound)) {
          continue;
        }
        if (entry.store) entry.store(owner, bound);
        if (entry.handler) {
          Listen(kind, bound.object,
                 owner.WhileAlive([self = &owner, handler = entry.handler](
                                      const gui::WidgetValue& v) { handler(*self, v); }));
        }
      }
    }
  }

  Log& GetLog() const { return log_; }
  const TextLookup& Texts() const { return texts_; }
  UGuiManager& Gui() const { return gui_; }

 private:
  bool Resolve(std::string_view kind, const std::string& path, gui::GameObject root,
               TextKey textKey, const ListView::ItemClass& itemClass, SubPanel* panel,
               BoundWidget& out);
  void Listen(std::string_view kind, gui::GameObject object, gui::Listener callback);
  void Missing(std::string_view what, const std::string& path) const;

  Log& log_;
  const TextLookup& texts_;
  UGuiManager& gui_;
};

}  // namespace orbit
