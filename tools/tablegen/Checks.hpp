#pragma once

#include "Diagnostics.hpp"
#include "LoadedTable.hpp"

namespace orbit::tablegen {

// The rules the data must keep beyond each cell's form: text keys with texts, a text in every
// language, placeholders that agree between languages, rank tiers that tile the trophy range,
// complete strengthening curves, missile splits that add up, gap-free galaxies and ids that
// name existing rows.
void CheckAll(const DataSet& set, Diagnostics& diag);

// The data folder must hold texts.csv or tables/, and an overlay folder must exist: one error
// naming the folder, in place of one for every file it lacks; false then.
bool CheckFolders(const DataSource& source, Diagnostics& diag);

// Every CSV file under tables/ must be a known table: a stray file is a misnamed table.
void CheckNoStrayFiles(const DataSource& source, Diagnostics& diag);

}  // namespace orbit::tablegen
