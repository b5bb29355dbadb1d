#pragma once

#include <string>
#include <vector>

#include "LoadedTable.hpp"

namespace orbit::tablegen {

// Writes one C++ source per table into `outDir`: a constexpr array of the rows (sorted by key
// for keyed tables, file order for lists) and the table's accessor. False if a file cannot be
// written.
bool EmitAll(const DataSet& set, const std::string& outDir, Diagnostics& diag);

// The source of a list of blocked words laid out and indexed as the shipped list is, its compiled
// table named `object` (the benchmarks compile a generated list of thousands of words through
// it). Empty when the words cannot be indexed (too many, or no perfect hash found).
std::string BlockedWordsSource(const std::vector<std::string>& words, const std::string& object,
                               const std::string& shownPath);

}  // namespace orbit::tablegen
