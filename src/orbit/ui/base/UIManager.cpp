/*
 * Passes screen requests to the host, keeps the list of registered controllers and grows pools of
 * row items on demand. A pool starts as a template and an item class; Item clones rows as
 * positions are asked for, and HideFrom switches off those beyond the current data. Rows are never
 * removed one by one, so a shorter list leaves hidden rows for a later, longer one.
 */
#include "orbit/ui/base/UIManager.hpp"

#include <algorithm>

#include "orbit/platform/services/Log.hpp"
#include "orbit/ui/base/UIBase.hpp"

namespace orbit {

// keyTexts_ is declared before helper_, so it is constructed by the time helper_ receives the
// reference; keep that member order.
UIManager::UIManager(Services host) : UIManager(host, keyTexts_) {}

UIManager::UIManager(Services host, const TextLookup& texts)
    : gui_(host.gui), log_(host.log), events_(host.events), helper_(host.log, texts, host.gui) {
  screens_.reserve(kExpectedScreens);
}

void UIManager::Open(std::string_view screenId) {
  gui_.Open(screenId);
}

void UIManager::Close(std::string_view screenId) {
  gui_.Close(screenId);
}

void UIManager::OpenTopUI(std::string_view screenId) {
  gui_.OpenTopUI(screenId);
}

void UIManager::Register(UIBase& screen) {
  if (screen.url.empty()) {
    log_.Print("UIManager: a screen without url cannot be registered");
    return;
  }
  if (Find(screen.url) != nullptr) {
    log_.Print("UIManager: screen " + screen.url + " is registered already");
    return;
  }
  // The stored id is a view of the controller's url, so the url must not change while the
  // controller is registered.
  screens_.push_back({screen.url, &screen});
  gui_.BindScreen(screen.url, screen);
}

void UIManager::RegisterPanel(std::string_view screenId, std::string_view path, UIBase& panel) {
  gui_.BindPanel(screenId, path, panel);
}

void UIManager::Unregister(UIBase& controller) {
  std::erase_if(screens_, [&](const Screen& s) { return s.controller == &controller; });
  gui_.Unbind(controller);
}

UIBase* UIManager::Find(std::string_view screenId) const {
  for (const Screen& s : screens_) {
    if (s.id == screenId) return s.controller;
  }
  return nullptr;
}

std::vector<std::string> UIManager::ScreenIds() const {
  std::vector<std::string> ids;
  ids.reserve(screens_.size());
  for (const Screen& s : screens_) ids.emplace_back(s.id);
  return ids;
}

void UIManager::SetItemList(std::string_view key, gui::GameObject itemTemplate,
                            PoolItemClass itemClass) {
  auto it = pools_.find(key);
  if (it != pools_.end() && it->second.itemTemplate.IsNil()) {
    // Erasing also destroys the old row items.
    pools_.erase(it);  // its tree is gone: a new tree brings a new pool
    it = pools_.end();
  }
  if (it != pools_.end()) {
    std::string name(key);
    log_.Print("containers key is reName : " + name);
    log_.Print("objects key is reName : " + name);
    log_.Print("classes key is reName : " + name);
    return;
  }
  pools_.emplace(std::string(key), Pool{itemTemplate, itemClass, {}});
}

UIManager::Pool* UIManager::FindPool(std::string_view key) {
  auto it = pools_.find(key);
  if (it != pools_.end()) return &it->second;
  log_.Print("pool key is not registered : " + std::string(key));
  return nullptr;
}

PoolItem* UIManager::Item(Pool& pool, int position) {
  if (position < 1) return nullptr;
  // Fills gaps as well: with 2 items, asking for position 5 makes items 3, 4 and 5, and returns
  // the fifth.
  while (static_cast<int>(pool.items.size()) < position) {
    if (pool.itemTemplate.IsNil() || pool.itemClass == nullptr) return nullptr;
    std::unique_ptr<PoolItem> item = pool.itemClass();
    // The object and helper are set before Init, which binds the row's widgets.
    item->gameObject = item->transform = gui::Instantiate(pool.itemTemplate);
    item->helper = &helper_;
    item->Init();
    pool.items.push_back(std::move(item));
  }
  PoolItem* item = pool.items[position - 1].get();
  item->gameObject.SetActive(true);
  return item;
}

PoolItem* UIManager::GetPoolItem(std::string_view key, int position) {
  Pool* pool = FindPool(key);
  return pool == nullptr ? nullptr : Item(*pool, position);
}

// The clone belongs to the caller: it is not added to the pool's items, so PoolSize does not count
// it and HideFrom does not reach it.
gui::GameObject UIManager::GetObject(std::string_view key) {
  Pool* pool = FindPool(key);
  return pool == nullptr ? gui::GameObject() : gui::Instantiate(pool->itemTemplate);
}

void UIManager::HideFrom(Pool& pool, int position) {
  // Positions count from 1: after 3 shown rows the call gets 4 and hiding starts at index 3. The
  // clamp makes 0 or less hide all rows instead of wrapping to a huge index.
  for (size_t i = static_cast<size_t>(std::max(position, 1)) - 1; i < pool.items.size(); ++i) {
    pool.items[i]->gameObject.SetActive(false);
  }
}

size_t UIManager::PoolSize(std::string_view key) const {
  auto it = pools_.find(key);
  return it == pools_.end() ? 0 : it->second.items.size();
}

}  // namespace orbit
