#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>

#include "orbit/platform/services/WidgetValue.hpp"

namespace orbit {

// The widget model's handles, passed by value; callers and implementations see them whole.
namespace gui {
class BarcodeCam;
class GameObject;
class Image;
class ScreenBehaviour;
}  // namespace gui

// What the host calls, once, when a sprite load ends. Any callable will do; a function with a
// shared context (a function pointer and the state it updates, kept alive by the host until the
// call) makes a request without a heap allocation, which list rows rely on.
class SpriteDone {
 public:
  SpriteDone() = default;
  SpriteDone(std::nullptr_t) {}  // NOLINT: no completion
  template <class F>
  requires(!std::is_same_v<std::decay_t<F>, SpriteDone> && std::is_invocable_v<F&, bool>)
      SpriteDone(F f)  // NOLINT: a callable converts
      : call_(std::move(f)) {}
  SpriteDone(void (*fn)(void*, bool), std::shared_ptr<void> context)
      : fn_(fn), context_(std::move(context)) {}

  explicit operator bool() const { return fn_ != nullptr || static_cast<bool>(call_); }
  void operator()(bool ok) const {
    if (fn_ != nullptr) {
      fn_(context_.get(), ok);
    } else if (call_) {
      call_(ok);
    }
  }

 private:
  std::function<void(bool)> call_;
  void (*fn_)(void*, bool) = nullptr;
  std::shared_ptr<void> context_;
};

// The host's screen service. Screens are known by id ("Menu/UI_Skin"); opening one builds its
// widget tree (or reuses it), binds it to the controller bound to that id and shows it.
class UGuiManager {
 public:
  using SpriteDone = orbit::SpriteDone;

  virtual ~UGuiManager() = default;

  virtual void Open(std::string_view screenId) = 0;
  virtual void Close(std::string_view screenId) = 0;
  // Opens on the top layer, above the screens already open.
  virtual void OpenTopUI(std::string_view screenId) = 0;
  // Destroys the screen's tree.
  virtual void RemoveUI(std::string_view screenId) = 0;

  // Kinds: "Button" (no value), "Toggle" (the new state), "Slider" (the new value),
  // "InputField" (the new text). False when the widget has no component of that kind.
  virtual bool AddListener(gui::GameObject widget, std::string_view kind,
                           gui::Listener callback) = 0;
  // A confirmation dialog; the callback runs only on confirm.
  virtual void ShowDailogByScript(std::string_view content, std::string_view confirmText,
                                  std::string_view cancelText, std::function<void()> onConfirm) = 0;
  // Loads a sprite into an image; done(ok) comes on a later host tick.
  virtual void SetScriptSpriteAsync(gui::Image image, std::string_view atlas,
                                    std::string_view sprite, SpriteDone done) = 0;
  virtual void SetSpriteAsync(gui::Image image, std::string_view atlas,
                              std::string_view sprite) = 0;
  // Places a skin's preview model in a holder.
  virtual void InitSkinObj(std::string_view modelPath, gui::GameObject holder) = 0;
  virtual void SetLayer(gui::GameObject transform, int layer) = 0;
  virtual void DestroyChildren(gui::GameObject widget) = 0;
  // The device's code scanner; what it reads is the host's.
  virtual void ShowQRScanner() = 0;
  // A code view shows the text as a scannable code.
  virtual void SetContent(gui::BarcodeCam code, std::string_view text) = 0;

  // How the host finds the script side of a screen: the controller of a screen id, and the
  // controllers of pages inside it (a "|" path below the screen's root). The id and the path
  // are the controller's own and stay valid until it is unbound: a host may keep views of them.
  virtual void BindScreen(std::string_view screenId, gui::ScreenBehaviour& controller) = 0;
  virtual void BindPanel(std::string_view screenId, std::string_view path,
                         gui::ScreenBehaviour& controller) = 0;
  // A controller going away: the host forgets it, and the trees it was the screen of go too,
  // so no callback or listener reaches it afterwards.
  virtual void Unbind(gui::ScreenBehaviour& controller) = 0;
};

}  // namespace orbit
