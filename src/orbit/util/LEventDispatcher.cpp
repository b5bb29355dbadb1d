#include "orbit/util/LEventDispatcher.hpp"

#include <algorithm>
#include <cstdint>

#include "orbit/util/TextFormat.hpp"

namespace orbit {

namespace {

std::string KeyText(EventKey key) {
  return key.IsName() ? std::string(key.Name()) : FormatNumber(static_cast<double>(key.Number()));
}

}  // namespace

LEventDispatcher::Lists* LEventDispatcher::FindOther(EventKey key) const {
  if (key.IsName()) {
    auto it = byName_.find(key.Name());
    return it == byName_.end() ? nullptr : it->second;
  }
  auto it = byNumber_.find(key.Number());
  return it == byNumber_.end() ? nullptr : it->second;
}

LEventDispatcher::Lists& LEventDispatcher::Create(EventKey key) {
  if (Lists* found = Find(key)) return *found;
  if (!key.IsName()) {
    auto n = static_cast<uint64_t>(key.Number());
    if (n < kDirect) {
      std::unique_ptr<Page>& page = pages_[n / kPage];
      if (!page) page = std::make_unique<Page>();
      return *((*page)[n % kPage] = &Made(lists_.emplace_back(key)));
    }
    return *(byNumber_[key.Number()] = &Made(lists_.emplace_back(key)));
  }
  if (int32_t index = key.NameIndex(); index >= 0) {
    // The key views the known list, not the caller's text.
    return *(known_[static_cast<size_t>(index)] =
                 &Made(lists_.emplace_back(EventKey(kEventNames[static_cast<size_t>(index)]))));
  }
  auto it = byName_.emplace(std::string(key.Name()), nullptr).first;
  return *(it->second = &Made(lists_.emplace_back(EventKey(std::string_view(it->first)))));
}

void LEventDispatcher::On(EventKey key, Delegate callback) {
  Lists& lists = Create(key);
  if (std::find(lists.persistent.begin(), lists.persistent.end(), callback) !=
      lists.persistent.end()) {
    log_.Print("该函数已被注册！！");
    return;
  }
  lists.persistent.push_back(callback);
}

bool LEventDispatcher::Once(EventKey key, Delegate callback) {
  Lists& lists = Create(key);
  if (std::find(lists.once.begin(), lists.once.end(), callback) != lists.once.end()) {
    log_.Print("函数 ID:" + KeyText(key) + "已被注册！！");
    return false;
  }
  lists.once.push_back(callback);
  return true;
}

void LEventDispatcher::Off(EventKey key, Delegate callback) {
  Lists* lists = Find(key);
  if (lists == nullptr || !callback) return;
  auto& list = lists->persistent;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i] && list[i].SameFunction(callback)) {
      Remove(*lists, list, i);
      return;
    }
  }
}

void LEventDispatcher::OffExact(EventKey key, Delegate callback) {
  Lists* lists = Find(key);
  if (lists == nullptr || !callback) return;
  auto& list = lists->persistent;
  auto it = std::find(list.begin(), list.end(), callback);
  if (it != list.end()) Remove(*lists, list, static_cast<size_t>(it - list.begin()));
}

void LEventDispatcher::CancelOnce(EventKey key, Delegate callback) {
  Lists* lists = Find(key);
  if (lists == nullptr || !callback) return;
  auto& list = lists->once;
  auto it = std::find(list.begin(), list.end(), callback);
  if (it != list.end()) Remove(*lists, list, static_cast<size_t>(it - list.begin()));
}

void LEventDispatcher::OffAll(const void* begin, size_t size) {
  auto first = reinterpret_cast<uintptr_t>(begin);
  auto inside = [first, size](const Delegate& d) {
    auto at = reinterpret_cast<uintptr_t>(d.Instance());
    return d && d.Instance() != nullptr && at >= first && at - first < size;
  };
  auto sweep = [&](Lists& lists) {
    for (std::vector<Delegate>* list : {&lists.persistent, &lists.once}) {
      for (size_t i = list->size(); i-- > 0;) {
        if (inside((*list)[i])) Remove(lists, *list, i);
      }
    }
  };
  for (Lists& lists : lists_) sweep(lists);
}

// While a walk is on, entries are only cleared so that positions stay put; the list closes
// up when the outermost walk ends.
void LEventDispatcher::Remove(Lists& lists, std::vector<Delegate>& list, size_t at) {
  if (lists.walking > 0) {
    list[at] = Delegate{};
    lists.hasHoles = true;
  } else {
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
  }
}

void LEventDispatcher::Compact(Lists& lists) {
  auto empty = [](const Delegate& d) { return !d; };
  std::erase_if(lists.persistent, empty);
  std::erase_if(lists.once, empty);
  lists.hasHoles = false;
}

void LEventDispatcher::WalkOnce(Lists& lists, const EventKey& key, const EventArg& arg) {
  for (size_t i = lists.once.size(); i-- > 0;) {
    Delegate callback = lists.once[i];
    if (!callback) continue;
    // Consumed before the call, so a nested firing of the same key cannot call it twice.
    lists.once[i] = Delegate{};
    lists.hasHoles = true;
    callback(arg, key);
  }
}

void LEventDispatcher::SetFireObserver(FireObserver* observer) {
  observer_ = observer;
  for (Lists& lists : lists_) lists.observed = observer != nullptr;
}

void LEventDispatcher::Observe(EventKey key, EventArg arg) {
  observer_->OnFire(key, arg);
}

size_t LEventDispatcher::CountOn(EventKey key) const {
  const Lists* lists = Find(key);
  if (lists == nullptr) return 0;
  return static_cast<size_t>(std::count_if(lists->persistent.begin(), lists->persistent.end(),
                                           [](const Delegate& d) { return bool(d); }));
}

size_t LEventDispatcher::CountOnce(EventKey key) const {
  const Lists* lists = Find(key);
  if (lists == nullptr) return 0;
  return static_cast<size_t>(std::count_if(lists->once.begin(), lists->once.end(),
                                           [](const Delegate& d) { return bool(d); }));
}

}  // namespace orbit
