#pragma once

#include "reports/csv_table.h"
#include "request/request.h"

#include <string>
#include <string_view>
#include <vector>

namespace design {

// The results table as the designer and the web page show it: a cell's text, the number it sorts
// by (a band by its lower end, the warnings by their count), and, where the text is short for
// the cell, the whole of it (each warning in full, a line each).
struct Table_cell {
    std::string text;
    double sort_key = 0;
    std::string whole;
};

// Which columns a table has beside those of its circuit: the battery's life when a battery is
// given, the capacitor's kind when the capacitors are real ones.
struct Table_options {
    bool battery = false;
    bool kinds = false;
};
std::vector<std::string_view> Table_columns(Mode mode, Table_options options);
std::vector<Table_cell> Table_row(const Ranked<Astable_analysis>& row, Table_options options);
std::vector<Table_cell> Table_row(const Ranked<Monostable_analysis>& row, Table_options options);

} // namespace design
