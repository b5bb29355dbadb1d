/*
 * Keeps, for each key, one record of its persistent and one-shot callbacks, made on first use and
 * never removed while the dispatcher lives. Subscribing goes through Create, which adds a missing
 * record, while removing and counting by key go through Find and leave an unknown key unknown.
 * Handles and lookup tables hold plain pointers into lists_, a deque that only grows at its end,
 * so those pointers stay good. Removal during a firing leaves holes, which lookups and counts pass
 * over until Compact closes them.
 */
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

// Reached when Find has no direct slot for the key. The name map's transparent hash lets the
// viewed text be looked up without building a string.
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
    // The unsigned cast turns a negative number into a huge one, so it fails this test and goes to
    // byNumber_. Number 1023 passes: page 1023 / 256 = 3, slot 1023 % 256 = 255.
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
  // The map takes its own copy of the name first, and the record's key then views that copy, so
  // the caller's text may go away. Rehashing does not move the map's nodes, so the view holds.
  auto it = byName_.emplace(std::string(key.Name()), nullptr).first;
  return *(it->second = &Made(lists_.emplace_back(EventKey(std::string_view(it->first)))));
}

Subscription LEventDispatcher::On(EventKey key, Delegate callback) {
  Lists& lists = Create(key);
  if (std::find(lists.persistent.begin(), lists.persistent.end(), callback) !=
      lists.persistent.end()) {
    log_.Print("该函数已被注册！！");
    return {};
  }
  lists.persistent.push_back(callback);
  // Serials start at 1 and are not reused, so an old Subscription cannot end a later entry.
  // Appending rising values also keeps the vector sorted for FindSerial's binary search.
  lists.serials.push_back(++lists.lastSerial);
  return Subscription(&lists, lists.lastSerial);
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
      RemoveOn(*lists, i);
      return;
    }
  }
}

void LEventDispatcher::CancelOnce(EventKey key, Delegate callback) {
  Lists* lists = Find(key);
  if (lists == nullptr || !callback) return;
  auto& list = lists->once;
  auto it = std::find(list.begin(), list.end(), callback);
  if (it != list.end()) Erase(*lists, list, static_cast<size_t>(it - list.begin()));
}

// While a walk is on, an entry is only cleared so that positions stay put (a cleared
// persistent entry keeps its serial); the lists close up when the outermost walk ends.
bool LEventDispatcher::Erase(Lists& lists, std::vector<Delegate>& list, size_t at) {
  if (lists.walking > 0) {
    list[at] = Delegate{};
    lists.hasHoles = true;
    return false;
  }
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
  return true;
}

void LEventDispatcher::RemoveOn(Lists& lists, size_t at) {
  // The serial goes only if the delegate really went, keeping both vectors the same length.
  if (Erase(lists, lists.persistent, at)) {
    lists.serials.erase(lists.serials.begin() + static_cast<std::ptrdiff_t>(at));
  }
}

// Shifts live entries left in place, preserving order: serials 1, 2, 3 with the second cleared
// become 1, 3. Positions change, so it must not run while any walk of these lists is on.
void LEventDispatcher::Compact(Lists& lists) {
  size_t kept = 0;
  for (size_t i = 0; i < lists.persistent.size(); ++i) {
    if (!lists.persistent[i]) continue;
    lists.persistent[kept] = lists.persistent[i];
    lists.serials[kept] = lists.serials[i];
    ++kept;
  }
  lists.persistent.resize(kept);
  lists.serials.resize(kept);
  std::erase_if(lists.once, [](const Delegate& d) { return !d; });
  lists.hasHoles = false;
}

const Delegate* LEventDispatcher::FindSerial(const Lists& lists, uint64_t serial, size_t* at) {
  auto it = std::lower_bound(lists.serials.begin(), lists.serials.end(), serial);
  if (it == lists.serials.end() || *it != serial) return nullptr;
  auto index = static_cast<size_t>(it - lists.serials.begin());
  const Delegate& entry = lists.persistent[index];
  // Mid-walk, a removed entry's serial is still found here, but its cleared delegate means it has
  // ended.
  if (!entry) return nullptr;
  if (at != nullptr) *at = index;
  return &entry;
}

void LEventDispatcher::WalkOnce(Lists& lists, const EventKey& key, const EventArg& arg) {
  for (size_t i = lists.once.size(); i-- > 0;) {
    // Copied because the callback may subscribe again and make the vector reallocate.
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
  // Existing records get the flag here; later ones get it from Made.
  for (Lists& lists : lists_) lists.observed = observer != nullptr;
}

void LEventDispatcher::Observe(EventKey key, EventArg arg) {
  observer_->OnFire(key, arg);
}

size_t LEventDispatcher::CountOn(EventKey key) const {
  const Lists* lists = Find(key);
  if (lists == nullptr) return 0;
  // Counts live delegates rather than taking the size, since holes may remain during a firing.
  return static_cast<size_t>(std::count_if(lists->persistent.begin(), lists->persistent.end(),
                                           [](const Delegate& d) { return bool(d); }));
}

size_t LEventDispatcher::CountOn() const {
  size_t count = 0;
  for (const Lists& lists : lists_) {
    count += static_cast<size_t>(std::count_if(lists.persistent.begin(), lists.persistent.end(),
                                               [](const Delegate& d) { return bool(d); }));
  }
  return count;
}

size_t LEventDispatcher::CountOnce(EventKey key) const {
  const Lists* lists = Find(key);
  if (lists == nullptr) return 0;
  return static_cast<size_t>(std::count_if(lists->once.begin(), lists->once.end(),
                                           [](const Delegate& d) { return bool(d); }));
}

void Subscription::Reset() {
  if (lists_ == nullptr) return;
  size_t at = 0;
  if (LEventDispatcher::FindSerial(*lists_, serial_, &at) != nullptr) {
    LEventDispatcher::RemoveOn(*lists_, at);
  }
  lists_ = nullptr;
  serial_ = 0;
}

bool Subscription::Connected() const {
  return lists_ != nullptr && LEventDispatcher::FindSerial(*lists_, serial_) != nullptr;
}

}  // namespace orbit
