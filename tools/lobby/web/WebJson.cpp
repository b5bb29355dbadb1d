/*
 * Turns what the session holds into the JSON that the web view sends. Widgets, dialogs and journal
 * records each have one function that builds their object, and the larger answers are put together
 * from these, so a widget looks the same in a full screen list and in a single change. The
 * functions keep no state and read the live session objects directly, so they must run where those
 * objects may be read. Dump turns the finished value into text.
 */
#include "WebJson.hpp"

#include <array>
#include <string_view>
#include <variant>

#include "orbit/common/ItemEnums.hpp"

namespace orbit::lobby::web {

namespace {

// The record kinds, in RecordBody's order.
constexpr std::array<std::string_view, std::variant_size_v<RecordBody>> kRecordKinds{
    "call",       "notice",  "dialog", "screen", "preview", "clipboard",
    "preference", "refusal", "event",  "log",    "message"};

}  // namespace

// Keys such as text, atlas or slider appear only when the widget has the component behind them, so
// a reader must test for them; the keys of the first object are always there. A widget with both
// Text and Image has one color key.
Json WidgetJson(const host::WidgetSnapshot& w) {
  Json components = Json::array();
  for (size_t k = 0; k < gui::kComponentKindCount; ++k) {
    auto kind = static_cast<gui::ComponentKind>(k);
    if (w.Has(kind)) components.push_back(gui::ComponentKindName(kind));
  }
  Json j{{"screen", w.screen}, {"path", w.path},           {"name", w.name},
         {"kind", w.Kind()},   {"components", components}, {"active", w.active},
         {"shown", w.shown},   {"enabled", w.enabled},     {"x", w.position.x},
         {"y", w.position.y},  {"z", w.position.z},        {"layer", w.layer}};
  if (w.Has(gui::ComponentKind::Text)) {
    j["text"] = w.text;
    j["plain"] = w.plain;
  }
  if (w.Has(gui::ComponentKind::Text) || w.Has(gui::ComponentKind::Image))
    j["color"] = w.color.ToHex();
  if (w.Has(gui::ComponentKind::Image)) {
    j["atlas"] = w.Atlas();
    j["sprite"] = w.Sprite();
    j["fill"] = w.fill;
  }
  if (w.Has(gui::ComponentKind::Toggle)) j["toggle"] = w.toggle;
  if (w.Has(gui::ComponentKind::Slider))
    j["slider"] = Json{{"value", w.slider}, {"min", w.sliderMin}, {"max", w.sliderMax}};
  if (w.Has(gui::ComponentKind::InputField)) {
    j["input"] = w.input;
    j["placeholder"] = w.placeholder;
  }
  return j;
}

Json DialogJson(const HeadlessHost& host) {
  const HeadlessGuiManager::Dialog* dialog = host.gui.CurrentDialog();
  // A null pointer becomes JSON null, which tells the page that no dialog is open.
  if (dialog == nullptr) return nullptr;
  return Json{{"content", dialog->content},
              {"confirm", dialog->confirmText},
              {"cancel", dialog->cancelText}};
}

// Reads the feed as it stands and does not publish, so changes since the last publish are not in
// it. The serial goes along so that a reader can tell which later changes still apply on top.
Json ScreensJson(const host::HostSession& session) {
  const host::ChangeFeed& feed = session.Feed();
  Json screens = Json::array();
  feed.ForEachScreen([&](std::string_view id) {
    Json widgets = Json::array();
    feed.ForEachWidget(id,
                       [&](const host::WidgetSnapshot& w) { widgets.push_back(WidgetJson(w)); });
    // The host's layer the screen is on: "Normal", or "Top" (drawn above, OpenTopUI).
    gui::GameObject root = session.Host().gui.ScreenRoot(id);
    screens.push_back(Json{{"id", id},
                           {"layer", root.IsNil() ? std::string_view() : root.Parent().Name()},
                           {"widgets", std::move(widgets)}});
  });
  return Json{{"serial", feed.Serial()},
              {"screens", std::move(screens)},
              {"dialog", DialogJson(session.Host())}};
}

Json RecordJson(const JournalRecord& record) {
  // The kind's name is looked up by the variant's index, so kRecordKinds must keep the order of
  // RecordBody's alternatives: index 1 gives "notice".
  Json j{{"seq", record.seq}, {"kind", kRecordKinds[record.body.index()]}};
  if (const auto* notice = record.As<NoticeRecord>()) {
    j["text"] = notice->text;
    j["layer"] = notice->layer == NoticeLayer::Overlay ? "overlay" : "floating";
    j["color"] = notice->color.ToHex();
    j["size"] = notice->size;
  } else if (const auto* event = record.As<EventRecord>()) {
    j["text"] = event->name + " = " + ValueText(event->value);
  } else if (const auto* message = record.As<MessageRecord>()) {
    // An identifier without a row still gets its line, as "in 1003" with no name after it.
    const MessageTableRow* row = FindRow(message->id);
    j["text"] = std::string(message->direction == MessageDirection::In ? "in " : "out ") +
                std::to_string(message->id) +
                (row != nullptr ? " " + std::string(row->name) : std::string());
  } else {
    j["text"] = RecordText(record.body);
  }
  return j;
}

// The lists come from the change, but the dialog is read from the host at the time of the call. A
// changed widget is written out in full, so a reader can replace its copy rather than merge.
Json ChangeJson(const host::FeedChange& change, const HeadlessHost& host) {
  Json opened = Json::array(), closed = Json::array(), widgets = Json::array(),
       removed = Json::array(), records = Json::array();
  for (std::string_view id : change.opened) opened.push_back(id);
  for (std::string_view id : change.closed) closed.push_back(id);
  for (const host::WidgetSnapshot* w : change.widgets) widgets.push_back(WidgetJson(*w));
  for (const host::RemovedWidget& r : change.removed)
    removed.push_back(Json{{"screen", r.screen}, {"path", r.path}});
  change.ForEachRecord([&](const JournalRecord& record) { records.push_back(RecordJson(record)); });
  return Json{{"serial", change.serial},       {"opened", std::move(opened)},
              {"closed", std::move(closed)},   {"widgets", std::move(widgets)},
              {"removed", std::move(removed)}, {"records", std::move(records)},
              {"dialog", DialogJson(host)}};
}

// Read straight from the client's managers rather than from the feed, so the numbers do not wait
// for a publish.
Json StateJson(const Lobby& lobby) {
  const PlayerManager& p = lobby.Client().playerManager;
  Json items = Json::array();
  for (const ItemData* item : lobby.Client().itemManager.AllItems()) {
    items.push_back(Json{{"id", item->itemID},
                         {"count", item->itemCount},
                         {"level", item->itemLv},
                         {"state", common::eItemStateStr(item->itemStateType)}});
  }
  return Json{
      {"id", p.GetPlayerID()},     {"account", p.GetAccountID()}, {"name", p.GetName()},
      {"level", p.GetLv()},        {"exp", p.GetExp()},           {"maxExp", p.GetMaxExp()},
      {"trophies", p.GetCupNum()}, {"gold", p.GetGold()},         {"diamonds", p.GetDiamond()},
      {"skin", p.GetSkinID()},     {"weapon", p.GetWeaponID()},   {"head", p.GetHeadID()},
      {"items", std::move(items)}, {"online", lobby.Connected()}, {"language", lobby.Language()}};
}

Json TrafficJson(const host::TrafficHistory& traffic, size_t count) {
  Json list = Json::array();
  size_t end = traffic.Size();
  // The subtraction is guarded because size_t cannot go below zero: with 5 entries and a count of
  // 2, begin is 3 and the loop visits 4, then 3; with a count of 9, begin is 0.
  size_t begin = end > count ? end - count : 0;
  for (size_t i = end; i-- > begin;) {
    const TrafficEntry& e = traffic[i];
    const MessageTableRow* row = FindRow(e.id);
    // Stays null when the identifier has no row or the body does not decode; DecodeBody has
    // already hidden the secrets.
    Json fields = nullptr;
    if (row != nullptr) {
      if (std::optional<Json> decoded = DecodeBody(*row->entry, e.body)) fields = *decoded;
    }
    list.push_back(Json{{"seq", e.seq},
                        {"timeMs", e.timeMs},
                        {"direction", e.direction == Direction::In ? "in" : "out"},
                        {"channel", e.channel == Channel::Game ? "game" : "relation"},
                        {"id", e.id},
                        {"name", row != nullptr ? std::string_view(row->name) : ""},
                        {"size", e.body.size()},
                        {"fields", std::move(fields)}});
  }
  return list;
}

Json JournalJson(const HostJournal& journal, size_t count) {
  const auto& records = journal.Records();
  Json list = Json::array();
  size_t begin = records.size() > count ? records.size() - count : 0;
  for (size_t i = begin; i < records.size(); ++i) list.push_back(RecordJson(records[i]));
  return list;
}

// An indent of -1 keeps the text on one line, which the event stream needs for its single data
// line.
std::string Dump(const Json& json) {
  return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace orbit::lobby::web
