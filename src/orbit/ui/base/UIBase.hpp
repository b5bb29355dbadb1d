#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "orbit/platform/gui/GameObject.hpp"
#include "orbit/platform/gui/ScreenBehaviour.hpp"
#include "orbit/platform/services/HostEventDispatcher.hpp"
#include "orbit/ui/base/HandlerCall.hpp"
#include "orbit/ui/base/Layout.hpp"
#include "orbit/ui/base/LayoutOwner.hpp"
#include "orbit/ui/base/UIManager.hpp"
#include "orbit/util/LEventDispatcher.hpp"

namespace orbit {

// The base of every screen controller. The host calls Awake when it binds a tree, OnEnable at
// every showing, Start once per tree, OnDisable at every hiding and OnDisable then OnDestroy
// when the tree is destroyed. So Create runs once per tree and Reset once per showing.
// A derived class that overrides OnDestroy calls UIBase::OnDestroy.
// What a showing subscribes (in Reset) goes into whileShown, which ends at every hiding;
// a screen stops the rest of its showing in OnHide.
class UIBase : public gui::ScreenBehaviour, public LayoutOwner {
 public:
  explicit UIBase(UIManager& ui, std::string url = {});
  ~UIBase() override;
  UIBase(const UIBase&) = delete;
  UIBase& operator=(const UIBase&) = delete;

  void Awake(gui::GameObject root) override;
  void Start() override;
  void OnEnable() override;
  // Ends the showing's subscriptions, then runs OnHide.
  void OnDisable() final;
  void OnDestroy() override;
  bool OnHostCall(std::string_view handler, const gui::WidgetValue& value) override;

  // Screens bind their layout and register their pools here.
  virtual void Create() {}
  // Screens refresh here.
  virtual void Reset() {}
  // Screens stop what their showing started here, once whileShown's subscriptions have ended.
  virtual void OnHide() {}
  virtual void Open();
  virtual void Close();
  // Opens the screen with new contents: a screen not shown is shown (and so drawn); one shown
  // already is drawn again, since opening a shown screen shows nothing anew.
  // `top` opens it on the host's top layer.
  void OpenOrRedraw(bool top = false);
  // What OpenOrRedraw draws on a shown screen; Reset unless the screen's Reset does more than
  // draw (its subscriptions).
  virtual void Redraw() { Reset(); }

  // Binds a layout table below the root with this controller as owner (a table kept while the
  // controller lives, or one made for the call: GOHelper::ParseTable).
  template <class Owner>
  void Init(const Layout<Owner>& layout) {
    ui.Helper().ParseTable(layout, gameObject, static_cast<Owner&>(*this));
  }
  template <class Owner>
  void Init(Layout<Owner>&& layout) {
    ui.Helper().ParseTable(std::move(layout), gameObject, static_cast<Owner&>(*this));
  }
  // Fires a named event on the host's event dispatcher.
  void Emit(std::string_view name, const HostEventValue& value = {});

  // The subscriptions of the current showing; cleared at every hiding.
  Subscriptions whileShown;
  gui::GameObject gameObject;  // the root object; absent until the host binds a tree
  gui::GameObject transform;   // the root's transform (the same object in this toolkit)
  std::string url;             // the screen id; empty for pages and sub-panels
  bool created = false;

 protected:
  // A handler the host calls by name: a control wired to it in the prefab ("call=Back"), or a
  // timer's "update"/"end". The name is a literal, kept as a view.
  template <class C, class... A, size_t N>
  void HostHandler(const char (&name)[N], void (C::*method)(A...)) {
    using Method = void (C::*)(A...);
    static_assert(sizeof(Method) <= sizeof(HostHandlerEntry::method));
    HostHandlerEntry entry;
    entry.name = std::string_view(name, N - 1);
    entry.call = [](UIBase& self, const void* stored, const gui::WidgetValue& value) {
      Method method;
      std::memcpy(&method, stored, sizeof method);
      InvokeHandler(static_cast<C&>(self), method, value);
    };
    std::memcpy(entry.method, &method, sizeof method);
    AddHostHandler(entry);
  }

  UIManager& ui;

 private:
  // A handler as a plain record: its name, a function that knows the controller's class and
  // the member function's bytes. The first few are kept inside the controller, so making one
  // allocates nothing.
  struct HostHandlerEntry {
    std::string_view name;
    void (*call)(UIBase& self, const void* method, const gui::WidgetValue& value) = nullptr;
    alignas(void*) unsigned char method[2 * sizeof(void*)] = {};
  };
  static constexpr size_t kInlineHandlers = 4;

  void AddHostHandler(const HostHandlerEntry& entry);
  const HostHandlerEntry* FindHostHandler(std::string_view name) const;

  std::array<HostHandlerEntry, kInlineHandlers> handlers_{};
  uint8_t handlerCount_ = 0;                    // used entries of handlers_
  std::vector<HostHandlerEntry> moreHandlers_;  // the rest, in the order registered
};

}  // namespace orbit
