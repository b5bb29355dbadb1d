#pragma once

#include <cstddef>
#include <string>

#include "Lobby.hpp"
#include "Traffic.hpp"
#include "orbit/host/ChangeFeed.hpp"

namespace orbit::lobby::web {

// What the web view serves, as JSON, made on the session's thread from what the session holds:
// the change feed's snapshots, the player, the traffic and the journal.

// One widget: its path, name, kind and components, flags, texts, colour, sprite, values,
// position and layer.
Json WidgetJson(const host::WidgetSnapshot& widget);
// The shown screens with their host layer and every widget as of the feed's last publish,
// bottom to top, the dialog on top (or null) and the feed's serial.
Json ScreensJson(const host::HostSession& session);
// The dialog on top, or null.
Json DialogJson(const HeadlessHost& host);
// One journal record: its number, kind and line, and a notice's layer, colour and size.
Json RecordJson(const JournalRecord& record);
// A change of the feed, as one server-sent event carries it.
Json ChangeJson(const host::FeedChange& change, const HeadlessHost& host);
// The player: its numbers and the items.
Json StateJson(const Lobby& lobby);
// The last `count` messages in and out, newest first, each decoded to its fields.
Json TrafficJson(const host::TrafficHistory& traffic, size_t count);
// The last `count` journal records, oldest first.
Json JournalJson(const HostJournal& journal, size_t count);

// JSON text with any invalid UTF-8 replaced, never a throw.
std::string Dump(const Json& json);

}  // namespace orbit::lobby::web
