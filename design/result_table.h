#pragma once

#include "csv_table.h"
#include "request.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace design {

// The results table as the designer and the web page show it: a cell's text, and the number it
// sorts by (a band by its lower end, the warnings by their count).
struct Table_cell {
    std::string text;
    double sort_key = 0;
};

std::span<const std::string_view> Table_columns(Mode mode);
// One cell, by its column in Table_columns; the last column for any beyond it.
Table_cell Table_cell_of(const Ranked<Astable_analysis>& row, std::size_t column);
Table_cell Table_cell_of(const Ranked<Monostable_analysis>& row, std::size_t column);
std::vector<Table_cell> Table_row(const Ranked<Astable_analysis>& row);
std::vector<Table_cell> Table_row(const Ranked<Monostable_analysis>& row);

} // namespace design
