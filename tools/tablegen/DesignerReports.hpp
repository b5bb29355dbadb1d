#pragma once

#include <string>

namespace orbit::tablegen {

// What a designer asks of the tables besides whether they are sound; neither needs the data to
// pass the checks (a change in progress can be looked at).

// --diff OLD_DATA NEW_DATA: per table, the rows added, removed and changed (a keyed table's
// rows by key, a list's by position; a changed row with each changed column, old -> new) and
// columns added or removed; then per language of texts.csv, the texts changed and the texts
// left untranslated (a new key's empty cell, a cell emptied, or a text that kept its words
// while another language's changed). Writes the report to `out`; returns 0 when the data are
// the same, 1 when they differ, 2 when a folder cannot be read (the reason in `err`).
int DiffData(const std::string& oldDir, const std::string& newDir, std::string& out,
             std::string& err);

// --coverage DATA_DIR [--source SRC_DIR]: per language, the keys of texts.csv without a
// translation (an empty cell), and the keys that neither the code nor a table names. The code
// names a key with a string literal of it (a TextKey, docs/tables.md) or a TextKeyFamily's
// prefix (its numbered keys), in the .hpp and .cpp files under SRC_DIR (default: the data
// folder's ../src); a table names a key with a cell holding it. Returns 0 when every key is
// translated and named, 1 otherwise, 2 when the data or the sources cannot be read.
int Coverage(const std::string& dataDir, const std::string& sourceDir, std::string& out,
             std::string& err);

}  // namespace orbit::tablegen
