/*
 * Presents two sources as one: the tables from gMessageTable() and AllDefinitions(), and the
 * host's own rows and definitions. A single lookup asks the first source and scans the host's only
 * on a miss, so the first wins where both match. The results point into those sources and copy no
 * row or entry.
 */
#include "Catalog.hpp"

#include <algorithm>

#include "orbit/protocol/Definitions.hpp"

namespace orbit::msg {

const MessageTableRow* FindAnyRow(uint16_t id) {
  if (const MessageTableRow* row = gMessageTable().FindRow(id)) return row;
  for (const MessageTableRow& row : HostMessageRows()) {
    if (ToWire(row.id) == id) return &row;
  }
  return nullptr;
}

std::vector<const MessageTableRow*> AllRows() {
  std::vector<const MessageTableRow*> rows;
  for (const MessageTableRow& row : gMessageTable().Rows()) rows.push_back(&row);
  for (const MessageTableRow& row : HostMessageRows()) rows.push_back(&row);
  // Host rows were appended last, so this sort puts them among the others.
  std::sort(rows.begin(), rows.end(), [](const MessageTableRow* a, const MessageTableRow* b) {
    return ToWire(a->id) < ToWire(b->id);
  });
  return rows;
}

std::vector<const CodecEntry*> AllEntries() {
  std::vector<const CodecEntry*> entries(AllDefinitions().begin(), AllDefinitions().end());
  entries.insert(entries.end(), HostDefinitions().begin(), HostDefinitions().end());
  return entries;
}

const CodecEntry* FindAnyDefinition(std::string_view name) {
  if (const CodecEntry* entry = FindDefinition(name)) return entry;
  for (const CodecEntry* entry : HostDefinitions()) {
    if (entry->name == name) return entry;
  }
  return nullptr;
}

}  // namespace orbit::msg
