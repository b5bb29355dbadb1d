#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "orbit/platform/gui/GameObject.hpp"
#include "orbit/platform/services/HostEventDispatcher.hpp"
#include "orbit/platform/services/Log.hpp"
#include "orbit/platform/services/UGuiManager.hpp"
#include "orbit/ui/base/GOHelper.hpp"
#include "orbit/ui/base/KeyTextLookup.hpp"
#include "orbit/ui/base/ListElement.hpp"
#include "orbit/ui/base/PoolItem.hpp"

namespace orbit {

class UIBase;

// Opens and closes screens through the host, knows every screen controller by its id, and keeps
// the keyed pools of row items cloned from a template widget.
class UIManager final {
 public:
  // What of the host it uses; the host lends each for the runtime's life.
  struct Services {
    UGuiManager& gui;
    Log& log;
    HostEventDispatcher& events;
  };

  // Until the design tables are wired in, texts are their keys.
  explicit UIManager(Services host);
  UIManager(Services host, const TextLookup& texts);
  UIManager(const UIManager&) = delete;
  UIManager& operator=(const UIManager&) = delete;

  void Open(std::string_view screenId);
  void Close(std::string_view screenId);
  void OpenTopUI(std::string_view screenId);

  // A screen controller, by its url; the host then binds it to every tree of that screen.
  void Register(UIBase& screen);
  // A page controller bound to the object at a path inside a screen's tree.
  void RegisterPanel(std::string_view screenId, std::string_view path, UIBase& panel);
  // A controller going away (its destructor calls this): forgotten here and by the host.
  void Unregister(UIBase& controller);
  UIBase* Find(std::string_view screenId) const;
  // The registered screen ids, in the order registered (made on each call: for tools and tests).
  std::vector<std::string> ScreenIds() const;

  // Pools. A key registered a second time logs the "reName" lines and keeps the first pool,
  // unless the first pool's template has been destroyed with its tree: then the pool is renewed.
  void SetItemList(std::string_view key, gui::GameObject itemTemplate, PoolItemClass itemClass);
  // The item at a position (from 1), made when missing, and shown.
  PoolItem* GetPoolItem(std::string_view key, int position);
  // A clone of the pool's template under the template's parent.
  gui::GameObject GetObject(std::string_view key);
  // One item per element up to the first absent one; the items after them are hidden.
  template <class Range>
  void UpdateItemList(std::string_view key, const Range& elements) {
    Pool* pool = FindPool(key);
    if (pool == nullptr) return;
    int shown = ForEachElement(elements, [&](int n, const ListElement& element) {
      PoolItem* item = Item(*pool, n);
      if (item == nullptr) return false;
      item->UpdateUI(element);
      return true;
    });
    HideFrom(*pool, shown + 1);
  }
  size_t PoolSize(std::string_view key) const;

  GOHelper& Helper() { return helper_; }
  UGuiManager& Gui() { return gui_; }
  Log& GetLog() { return log_; }
  HostEventDispatcher& Events() { return events_; }

 private:
  struct Pool {
    gui::GameObject itemTemplate;
    PoolItemClass itemClass = nullptr;
    std::vector<std::unique_ptr<PoolItem>> items;
  };

  Pool* FindPool(std::string_view key);
  PoolItem* Item(Pool& pool, int position);
  void HideFrom(Pool& pool, int position);

  UGuiManager& gui_;
  Log& log_;
  HostEventDispatcher& events_;
  KeyTextLookup keyTexts_;
  GOHelper helper_;
  struct Screen {
    std::string_view id;  // the controller's own url: it unregisters as it goes
    UIBase* controller = nullptr;
  };
  // In the order registered, found by a short scan (a few dozen screens, looked up on opening
  // and by tools, never per frame). Sized once for every screen the runtime has.
  static constexpr size_t kExpectedScreens = 32;
  std::vector<Screen> screens_;
  std::map<std::string, Pool, std::less<>> pools_;
};

}  // namespace orbit
