#pragma once

#include "pictures/schematic.h"
#include "pictures/waveform.h"
#include "reports/result_table.h"
#include "reports/results.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace design {

// What every face shows of the results, whichever circuit they are for: the faces ask for a row
// by its rank and never branch on the mode to reach it.

// Whether the rows were found for a target and ranked by their error, or are the parts analysed:
// decided by the request, so that an empty search writes a search's CSV header.
bool Ranked_results(const Results& results);
std::size_t Row_count(const Results& results);
// The table's columns, with the battery's life when the request names a battery.
std::vector<std::string_view> Columns(const Results& results);

std::vector<Table_cell> Row_cells(const Results& results, std::size_t row);
std::vector<std::string> Row_details(const Results& results, std::size_t row);
Waveform Row_waveform(const Results& results, std::size_t row);
Schematic Row_schematic(const Results& results, std::size_t row);
std::string Row_netlist(const Results& results, std::size_t row);
// The row's parts, what they give and its error, for a screen reader or the clipboard: "R1
// 180 kΩ, R2 390 kΩ, C 1 nF, ...". Cells that hold "-" are left out.
std::string Row_summary(const Results& results, std::size_t row);

// Every row as CSV, as the command line writes it.
std::string Results_csv(const Results& results);

} // namespace design
