#include "result_table.h"

#include "engineering_value.h"

#include <array>

namespace design {
namespace {

constexpr std::array<std::string_view, 9> Astable_columns{
    "R1", "R2", "C", "Frequency", "Duty", "Error", "Frequency band", "Duty band", "Warnings"};
constexpr std::array<std::string_view, 6> Monostable_columns{"R1",    "C",          "Pulse",
                                                             "Error", "Pulse band", "Warnings"};

Table_cell Cell(double value, Quantity quantity) {
    return {Format_value(value, quantity), value};
}

Table_cell Error_cell(const std::optional<double>& error) {
    return {error ? Format_value(*error * 100, Quantity::Percent) : "-", error.value_or(0)};
}

Table_cell Band_cell(const Band& band, Quantity quantity) {
    return {Band_text(band, quantity), band.min};
}

Table_cell Warnings_cell(const std::vector<std::string>& warnings) {
    return {Warning_subjects(warnings), static_cast<double>(warnings.size())};
}

} // namespace

std::span<const std::string_view> Table_columns(Mode mode) {
    if (mode == Mode::Astable)
        return Astable_columns;
    return Monostable_columns;
}

Table_cell Table_cell_of(const Ranked<Astable_analysis>& row, std::size_t column) {
    const auto& a = row.analysis;
    switch (column) {
    case 0:
        return Cell(a.parts.r1, Quantity::Resistance);
    case 1:
        return Cell(a.parts.r2, Quantity::Resistance);
    case 2:
        return Cell(a.parts.c, Quantity::Capacitance);
    case 3:
        return Cell(a.timing.frequency, Quantity::Frequency);
    case 4:
        return Cell(a.timing.duty, Quantity::Percent);
    case 5:
        return Error_cell(row.error);
    case 6:
        return Band_cell(a.bands.frequency, Quantity::Frequency);
    case 7:
        return Band_cell(a.bands.duty, Quantity::Percent);
    default:
        return Warnings_cell(a.warnings);
    }
}

Table_cell Table_cell_of(const Ranked<Monostable_analysis>& row, std::size_t column) {
    const auto& m = row.analysis;
    switch (column) {
    case 0:
        return Cell(m.parts.r1, Quantity::Resistance);
    case 1:
        return Cell(m.parts.c, Quantity::Capacitance);
    case 2:
        return Cell(m.pulse, Quantity::Time);
    case 3:
        return Error_cell(row.error);
    case 4:
        return Band_cell(m.pulse_band, Quantity::Time);
    default:
        return Warnings_cell(m.warnings);
    }
}

std::vector<Table_cell> Table_row(const Ranked<Astable_analysis>& row) {
    std::vector<Table_cell> cells;
    for (std::size_t column = 0; column < Astable_columns.size(); ++column)
        cells.push_back(Table_cell_of(row, column));
    return cells;
}

std::vector<Table_cell> Table_row(const Ranked<Monostable_analysis>& row) {
    std::vector<Table_cell> cells;
    for (std::size_t column = 0; column < Monostable_columns.size(); ++column)
        cells.push_back(Table_cell_of(row, column));
    return cells;
}

} // namespace design
