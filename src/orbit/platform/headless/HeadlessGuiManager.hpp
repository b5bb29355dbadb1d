#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "orbit/platform/gui/GameObject.hpp"
#include "orbit/platform/gui/Image.hpp"
#include "orbit/platform/gui/PrefabLibrary.hpp"
#include "orbit/platform/gui/Scene.hpp"
#include "orbit/platform/headless/HostJournal.hpp"
#include "orbit/platform/services/UGuiManager.hpp"

namespace orbit {

class Clock;
class Log;

// The screen service without an engine: trees are built from prefabs into one scene under
// "UIRoot" with a "Normal" and a "Top" layer. Close hides a screen's tree and keeps it for the
// next Open; RemoveUI destroys it. Sprite loads and timers advance on Tick, the host's frame.
class HeadlessGuiManager final : public UGuiManager {
 public:
  struct Dialog {
    std::string content;
    std::string confirmText;
    std::string cancelText;
    std::function<void()> onConfirm;
  };

  HeadlessGuiManager(HostJournal& journal, Log& log, const Clock& clock);

  void Open(std::string_view screenId) override;
  void Close(std::string_view screenId) override;
  void OpenTopUI(std::string_view screenId) override;
  void RemoveUI(std::string_view screenId) override;
  bool AddListener(gui::GameObject widget, std::string_view kind, gui::Listener callback) override;
  void ShowDailogByScript(std::string_view content, std::string_view confirmText,
                          std::string_view cancelText, std::function<void()> onConfirm) override;
  void SetScriptSpriteAsync(gui::Image image, std::string_view atlas, std::string_view sprite,
                            SpriteDone done) override;
  void SetSpriteAsync(gui::Image image, std::string_view atlas, std::string_view sprite) override;
  void InitSkinObj(std::string_view modelPath, gui::GameObject holder) override;
  void SetLayer(gui::GameObject transform, int layer) override;
  void DestroyChildren(gui::GameObject widget) override;
  void ShowQRScanner() override;
  void SetContent(gui::BarcodeCam code, std::string_view text) override;
  void BindScreen(std::string_view screenId, gui::ScreenBehaviour& controller) override;
  void BindPanel(std::string_view screenId, std::string_view path,
                 gui::ScreenBehaviour& controller) override;
  void Unbind(gui::ScreenBehaviour& controller) override;

  // One host frame: completes the sprite loads asked for before it, then runs the timers.
  void Tick();

  // The confirmation dialog on top, or null; confirming runs its callback, cancelling drops it.
  const Dialog* CurrentDialog() const { return dialogs_.empty() ? nullptr : &dialogs_.back(); }
  bool ConfirmDialog();
  bool CancelDialog();

  gui::Scene& GetScene() { return scene_; }
  PrefabLibrary& Prefabs() { return prefabs_; }
  // The screen's tree, absent when it has not been built (or was removed).
  gui::GameObject ScreenRoot(std::string_view screenId) const;
  bool IsShown(std::string_view screenId) const;
  // Shown screens, bottom to top.
  std::vector<std::string> ShownScreens() const;
  // Calls visit(screenId, root) for each shown screen, bottom to top; copies nothing.
  template <class Visit>
  void ForEachShownScreen(Visit&& visit) const {
    for (gui::GameObject layer : {normalLayer_, topLayer_}) {
      for (size_t i = 0; i < layer.ChildCount(); ++i) {
        gui::GameObject root = layer.Child(i);
        if (!root.ActiveSelf()) continue;
        for (const auto& [id, object] : screens_) {
          if (object == root) visit(std::string_view(id), root);
        }
      }
    }
  }
  // Sprites that fail to load (a headless stand-in for a missing asset).
  void MarkSpriteMissing(std::string_view atlas, std::string_view sprite);
  size_t PendingSprites() const { return sprites_.size(); }
  // How often the code scanner was opened.
  int ScannerOpenings() const { return scannerOpenings_; }

  // The shown screens as text, bottom to top, then the dialog.
  std::string Render() const;

 private:
  // The names are resolved when the load is asked for, as an engine finds the asset then: a
  // request and its completion copy no text.
  struct SpriteRequest {
    gui::Image image;
    const gui::SpriteName* names;
    SpriteDone done;
  };
  // Views of the binder's ids and paths, which it keeps until it unbinds (UGuiManager).
  struct ScreenBinding {
    std::string_view screenId;
    gui::ScreenBehaviour* controller;
  };
  struct PanelBinding {
    std::string_view screenId;
    std::string_view path;
    gui::ScreenBehaviour* controller;
  };

  void Show(std::string_view screenId, gui::GameObject layer);
  gui::GameObject Build(std::string_view screenId, gui::GameObject layer);
  void QueueSprite(gui::Image image, std::string_view atlas, std::string_view sprite,
                   SpriteDone done, std::string_view operation);

  HostJournal& journal_;
  Log& log_;
  gui::Scene scene_;
  PrefabLibrary prefabs_;
  gui::GameObject uiRoot_;
  gui::GameObject normalLayer_;
  gui::GameObject topLayer_;
  std::map<std::string, gui::GameObject, std::less<>> screens_;
  std::vector<ScreenBinding> controllers_;
  std::vector<PanelBinding> panels_;
  std::vector<Dialog> dialogs_;
  std::vector<SpriteRequest> sprites_;
  std::vector<SpriteRequest> spareSprites_;  // the storage of the last frame's requests, reused
  // Atlas and sprite; looked up with views of a request's names, so a lookup copies nothing.
  struct NamesLess {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      using Views = std::pair<std::string_view, std::string_view>;
      return Views(a.first, a.second) < Views(b.first, b.second);
    }
  };
  std::set<std::pair<std::string, std::string>, NamesLess> missingSprites_;
  int scannerOpenings_ = 0;
};

}  // namespace orbit
