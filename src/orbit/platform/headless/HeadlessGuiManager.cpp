/*
 * Keeps one widget tree per screen id, built from a prefab on the first showing and reparented,
 * raised or hidden after that. Controllers are attached while a tree is being built, so they have
 * to be bound before a screen is first opened; a later binding waits for the next build. Screen,
 * dialog, sprite and preview requests are journaled before they are acted on, so a request that
 * fails still leaves its record. Sprite loads queue up until Tick, which completes them and then
 * runs the timers.
 */
#include "orbit/platform/headless/HeadlessGuiManager.hpp"

#include <optional>

#include "orbit/platform/gui/BarcodeCam.hpp"
#include "orbit/platform/gui/PrefabBuilder.hpp"
#include "orbit/platform/gui/SysUtil.hpp"
#include "orbit/platform/gui/Timer.hpp"
#include "orbit/platform/gui/TreeRenderer.hpp"
#include "orbit/platform/gui/WidgetNode.hpp"
#include "orbit/platform/services/Log.hpp"
#include "orbit/text/NumberText.hpp"

namespace orbit {

HeadlessGuiManager::HeadlessGuiManager(HostJournal& journal, Log& log, const Clock& clock)
    : journal_(journal), log_(log), scene_(log, clock) {
  uiRoot_ = scene_.Create("UIRoot");
  normalLayer_ = scene_.Create("Normal", uiRoot_);
  topLayer_ = scene_.Create("Top", uiRoot_);
}

void HeadlessGuiManager::Open(std::string_view screenId) {
  journal_.Add(ScreenRecord{ScreenOp::Open, std::string(screenId)});
  Show(screenId, normalLayer_);
}

// There is one tree per id, so a screen already open in the normal layer moves to the top layer
// instead of being built twice.
void HeadlessGuiManager::OpenTopUI(std::string_view screenId) {
  journal_.Add(ScreenRecord{ScreenOp::OpenTop, std::string(screenId)});
  Show(screenId, topLayer_);
}

void HeadlessGuiManager::Close(std::string_view screenId) {
  journal_.Add(ScreenRecord{ScreenOp::Close, std::string(screenId)});
  ScreenRoot(screenId).SetActive(false);
}

// The bindings stay, so opening the screen again builds a new tree with the same controllers. The
// map entry goes before the tree is destroyed, so a lookup made during destruction finds no
// screen.
void HeadlessGuiManager::RemoveUI(std::string_view screenId) {
  journal_.Add(ScreenRecord{ScreenOp::Remove, std::string(screenId)});
  auto it = screens_.find(screenId);
  if (it == screens_.end()) return;
  gui::GameObject root = it->second;
  screens_.erase(it);
  gui::Destroy(root);
}

// Sibling order is the stacking order within a layer: opening A, B and then A again leaves B below
// A.
void HeadlessGuiManager::Show(std::string_view screenId, gui::GameObject layer) {
  gui::GameObject root = ScreenRoot(screenId);
  if (root.IsNil()) root = Build(screenId, layer);
  // The build failed and has logged why. Nothing was stored, so the next opening tries the prefab
  // again.
  if (root.IsNil()) return;
  if (root.Parent() != layer) root.SetParent(layer);
  root.SetAsLastSibling();
  root.SetActive(true);
}

// Returns the tree hidden; Show activates it. The tree is stored before the controllers are bound,
// so ScreenRoot already finds it while they are being attached.
gui::GameObject HeadlessGuiManager::Build(std::string_view screenId, gui::GameObject layer) {
  PrefabLibrary::Ready prefab = prefabs_.Load(screenId);
  if (!prefab.found) {
    log_.Print("*** Can not find prefab: " + std::string(screenId));
    return {};
  }
  // The prefab exists but could not be used; the library's error text says why.
  if (prefab.prefab == nullptr) {
    log_.Print("*** Bad prefab " + std::string(screenId) + ": " + std::string(prefab.error));
    return {};
  }
  gui::GameObject root = PrefabBuilder::Build(scene_, *prefab.prefab, layer);
  // Bound while hidden, so the controllers are told of the first showing like any other.
  root.SetActive(false);
  screens_.insert_or_assign(std::string(screenId), root);
  // At most one entry matches, since BindScreen replaces the controller of an id it already holds.
  // The screen's controller is bound before those of its panels.
  for (const ScreenBinding& binding : controllers_) {
    if (binding.screenId == screenId) scene_.Bind(root, *binding.controller);
  }
  for (const PanelBinding& panel : panels_) {
    if (panel.screenId != screenId) continue;
    gui::GameObject object = SysUtil::FindPath(root, panel.path);
    // A missing panel costs only its own controller; the other panels are still bound and the
    // screen still opens.
    if (object.IsNil()) {
      log_.Print("panel " + std::string(panel.path) + " of " + std::string(panel.screenId) +
                 " doesn't exist");
      continue;
    }
    scene_.Bind(object, *panel.controller);
  }
  return root;
}

// Returns false, leaving the callback unattached, for an unknown kind name, an absent widget, or a
// widget that lacks the component.
bool HeadlessGuiManager::AddListener(gui::GameObject widget, std::string_view kind,
                                     gui::Listener callback) {
  std::optional<gui::ComponentKind> k = gui::ComponentKindFromName(kind);
  gui::WidgetNode* node = widget.Node();
  if (!k || node == nullptr) return false;
  return gui::VisitComponent(*node, *k, [&](auto& slot) {
    auto* state = gui::ComponentIn(slot);
    // The lambda is compiled for each kind of component, and the branch has to be chosen at
    // compile time because some states have no listeners member.
    if constexpr (gui::InteractiveState<std::remove_pointer_t<decltype(state)>>) {
      if (state == nullptr) return false;
      state->listeners.push_back(std::move(callback));
      return true;
    } else {
      return false;  // a kind without an event takes no listener
    }
  });
}

void HeadlessGuiManager::ShowDailogByScript(std::string_view content, std::string_view confirmText,
                                            std::string_view cancelText,
                                            std::function<void()> onConfirm) {
  journal_.Add(
      DialogRecord{std::string(content), std::string(confirmText), std::string(cancelText)});
  dialogs_.push_back({std::string(content), std::string(confirmText), std::string(cancelText),
                      std::move(onConfirm)});
}

// The dialog leaves the stack before its callback runs, so a callback that opens another dialog
// neither loses it nor invalidates the one being confirmed. A dialog without a callback still
// counts as confirmed.
bool HeadlessGuiManager::ConfirmDialog() {
  if (dialogs_.empty()) return false;
  Dialog dialog = std::move(dialogs_.back());
  dialogs_.pop_back();
  if (dialog.onConfirm) dialog.onConfirm();
  return true;
}

bool HeadlessGuiManager::CancelDialog() {
  if (dialogs_.empty()) return false;
  dialogs_.pop_back();
  return true;
}

void HeadlessGuiManager::QueueSprite(gui::Image image, std::string_view atlas,
                                     std::string_view sprite, SpriteDone done,
                                     std::string_view operation) {
  journal_.Call(operation, {image.Object().Name(), atlas, sprite});
  // The names belong to the image's scene (this host's, unless a test brought its own).
  gui::Scene* home = image.Object().GetScene();
  sprites_.push_back(
      {image, (home != nullptr ? *home : scene_).Sprites().Intern(atlas, sprite), std::move(done)});
}

// The callback hears the result on a later Tick, never from within this call.
void HeadlessGuiManager::SetScriptSpriteAsync(gui::Image image, std::string_view atlas,
                                              std::string_view sprite, SpriteDone done) {
  QueueSprite(image, atlas, sprite, std::move(done), "UGuiManager.SetScriptSpriteAsync");
}

void HeadlessGuiManager::SetSpriteAsync(gui::Image image, std::string_view atlas,
                                        std::string_view sprite) {
  QueueSprite(image, atlas, sprite, nullptr, "UGuiManager.SetSpriteAsync");
}

// Checked when a load completes, not when it is asked for, so marking a sprite also fails requests
// already pending.
void HeadlessGuiManager::MarkSpriteMissing(std::string_view atlas, std::string_view sprite) {
  missingSprites_.emplace(atlas, sprite);
}

void HeadlessGuiManager::Tick() {
  // Loads asked for during this frame's callbacks finish on the next one. The frame's requests
  // move out whole (a callback may ask for more, or tick again), and their storage is kept for
  // a later frame.
  std::vector<SpriteRequest> due;
  due.swap(sprites_);
  // The queue is empty after the first swap and now takes over the spare storage, so requests made
  // by callbacks never touch the list being walked.
  sprites_.swap(spareSprites_);
  for (SpriteRequest& request : due) {
    const gui::SpriteName* names = request.names;
    // The image may have been destroyed since the request. That, an empty atlas or sprite name, or
    // a sprite marked missing makes the load fail, and the callback is still told.
    bool ok = !request.image.IsNil() && names != nullptr && !names->atlas.empty() &&
              !names->sprite.empty() &&
              !missingSprites_.contains(
                  std::pair<std::string_view, std::string_view>(names->atlas, names->sprite));
    if (ok) request.image.SetSprite(names);
    if (request.done) request.done(ok);
  }
  due.clear();
  // A nested tick may already have returned storage, so the larger of the two is kept: with room
  // for 8 here and 4 in the spare, the 8 stay.
  if (due.capacity() > spareSprites_.capacity()) spareSprites_.swap(due);
  for (gui::GameObject object : scene_.AllObjects()) {
    if (object.Has(gui::ComponentKind::Timer)) object.Get<gui::Timer>().Tick();
  }
}

// No model is loaded: an object named after the path stands in for it under the holder.
void HeadlessGuiManager::InitSkinObj(std::string_view modelPath, gui::GameObject holder) {
  journal_.Add(
      PreviewRecord{PreviewOp::Model, std::string(holder.Name()), std::string(modelPath), 0});
  if (!holder.IsNil()) scene_.Create(modelPath, holder);
}

// Walks the whole subtree with its own stack, so the depth of the tree does not deepen the call
// stack.
void HeadlessGuiManager::SetLayer(gui::GameObject transform, int layer) {
  journal_.Add(PreviewRecord{PreviewOp::Layer, std::string(transform.Name()), {}, layer});
  std::vector<gui::GameObject> stack{transform};
  while (!stack.empty()) {
    gui::GameObject at = stack.back();
    stack.pop_back();
    if (gui::WidgetNode* node = at.Node()) node->layer = layer;
    for (size_t i = 0; i < at.ChildCount(); ++i) stack.push_back(at.Child(i));
  }
}

void HeadlessGuiManager::DestroyChildren(gui::GameObject widget) {
  journal_.Add(PreviewRecord{PreviewOp::Clear, std::string(widget.Name()), {}, 0});
  // The children are gathered first because destroying them may shift the indices: after removing
  // child 0 of three, index 1 would skip one.
  std::vector<gui::GameObject> children;
  for (size_t i = 0; i < widget.ChildCount(); ++i) children.push_back(widget.Child(i));
  for (gui::GameObject child : children) gui::Destroy(child);
}

void HeadlessGuiManager::ShowQRScanner() {
  journal_.Call("UGuiManager.ShowQRScanner");
  ++scannerOpenings_;
}

void HeadlessGuiManager::SetContent(gui::BarcodeCam code, std::string_view text) {
  journal_.Call("UGuiManager.SetContent", {code.Object().Name(), text});
  code.SetContent(text);
}

void HeadlessGuiManager::BindScreen(std::string_view screenId, gui::ScreenBehaviour& controller) {
  for (ScreenBinding& binding : controllers_) {
    if (binding.screenId == screenId) {
      binding = {screenId, &controller};  // a screen id bound again: the last controller holds it
      return;
    }
  }
  controllers_.push_back({screenId, &controller});
}

// Unlike BindScreen this replaces nothing, so several controllers may share a path. The path is
// resolved only at build time, which is when a wrong one gets logged.
void HeadlessGuiManager::BindPanel(std::string_view screenId, std::string_view path,
                                   gui::ScreenBehaviour& controller) {
  panels_.push_back({screenId, path, &controller});
}

// The order matters: the bindings go first so no later build uses the controller, and its screens
// are collected while the scene can still name it as their behaviour. Their trees are destroyed
// only after the scene has let go of it.
void HeadlessGuiManager::Unbind(gui::ScreenBehaviour& controller) {
  std::erase_if(controllers_, [&](const ScreenBinding& b) { return b.controller == &controller; });
  std::erase_if(panels_, [&](const PanelBinding& p) { return p.controller == &controller; });
  std::vector<gui::GameObject> orphans;
  for (auto it = screens_.begin(); it != screens_.end();) {
    gui::GameObject root = it->second;
    if (!root.IsNil() && scene_.NearestBehaviour(root) == &controller) {
      orphans.push_back(root);
      it = screens_.erase(it);
    } else {
      ++it;
    }
  }
  scene_.Unbind(controller);
  for (gui::GameObject root : orphans) gui::Destroy(root);
}

// A stored handle whose tree has since been destroyed counts as absent, which lets Show build the
// screen anew.
gui::GameObject HeadlessGuiManager::ScreenRoot(std::string_view screenId) const {
  auto it = screens_.find(screenId);
  return it == screens_.end() || it->second.IsNil() ? gui::GameObject() : it->second;
}

bool HeadlessGuiManager::IsShown(std::string_view screenId) const {
  return ScreenRoot(screenId).ActiveInHierarchy();
}

std::vector<std::string> HeadlessGuiManager::ShownScreens() const {
  std::vector<std::string> shown;
  ForEachShownScreen([&](std::string_view id, gui::GameObject) { shown.emplace_back(id); });
  return shown;
}

std::string HeadlessGuiManager::Render() const {
  std::string out;
  for (const std::string& id : ShownScreens()) {
    out += "[" + id + "]\n";
    TreeRenderer::Render(ScreenRoot(id), out, 1);
  }
  // Only the newest dialog is printed: content "Quit?" with "Yes" and "No" gives "[dialog] Quit?
  // (Yes / No)".
  if (const Dialog* dialog = CurrentDialog()) {
    out += "[dialog] " + dialog->content + " (" + dialog->confirmText + " / " + dialog->cancelText +
           ")\n";
  }
  return out;
}

}  // namespace orbit
