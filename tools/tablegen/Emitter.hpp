#pragma once

#include <string>

#include "LoadedTable.hpp"

namespace orbit::tablegen {

// Writes one C++ source per table into `outDir`: a constexpr array of the rows (sorted by key
// for keyed tables, file order for lists) and the table's accessor. False if a file cannot be
// written.
bool EmitAll(const DataSet& set, const std::string& outDir, Diagnostics& diag);

}  // namespace orbit::tablegen
