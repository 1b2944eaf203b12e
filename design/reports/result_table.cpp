#include "reports/result_table.h"

#include "values/engineering_value.h"

#include <algorithm>
#include <initializer_list>
#include <type_traits>

namespace design {
namespace {

Table_cell Cell(double value, Quantity quantity) {
    return {Format_value(value, quantity), value, {}};
}

Table_cell Error_cell(const std::optional<double>& error) {
    return {error ? Format_value(*error * 100, Quantity::Percent) : "-", error.value_or(0), {}};
}

Table_cell Band_cell(const Band& band, Quantity quantity) {
    return {Band_text(band, quantity), band.min, {}};
}

Table_cell Battery_cell(const std::optional<double>& hours) {
    return {hours ? Hours_text(*hours) : "-", hours.value_or(0), {}};
}

Table_cell Warnings_cell(const std::vector<Warning>& warnings) {
    std::string whole;
    for (const auto& warning : warnings)
        whole.append(whole.empty() ? "" : "\n").append(warning.text);
    return {Warning_subjects(warnings), static_cast<double>(warnings.size()), whole};
}

// The capacitor's kind, after C: its short name, with its whole name and rating.
template <typename Analysis>
void Add_kind(std::vector<Table_cell>& cells, const Analysis& a, Table_options options) {
    if (!options.kinds)
        return;
    const auto at = cells.begin() + (std::is_same_v<Analysis, Astable_analysis> ? 3 : 2);
    cells.insert(
        at, {std::string(a.capacitor.kind->short_name), 0, Capacitor_text(a.parts.c, a.capacitor)});
}

// The series each part is found in, as the command line writes them ("E12 E12 E6"); sorted by
// the finest of them, so that designs of the commonest parts come first, a part in none last.
Table_cell Series_cell(std::initializer_list<std::optional<Series>> series) {
    std::string text;
    double finest = 0;
    for (const auto& s : series) {
        text.append(text.empty() ? "" : " ").append(Series_text(s, "-"));
        finest = std::max(finest, s ? static_cast<double>(Series_mantissas(*s).size()) : 1e3);
    }
    return {text, finest, {}};
}

Table_cell Series_cell(const Astable_analysis& a) {
    return Series_cell({a.r1_series, a.r2_series, a.c_series});
}
Table_cell Series_cell(const Monostable_analysis& m) {
    return Series_cell({m.r1_series, m.c_series});
}

// What follows each circuit's own cells: the supply current, the battery's life, the series, the
// warnings, as the command line's table has them.
template <typename Analysis>
void Add_supply_and_warnings(std::vector<Table_cell>& cells, const Analysis& a,
                             Table_options options) {
    cells.push_back(Cell(a.supply_current, Quantity::Current));
    if (options.battery)
        cells.push_back(Battery_cell(a.battery_hours));
    cells.push_back(Series_cell(a));
    cells.push_back(Warnings_cell(a.warnings));
}

} // namespace

std::vector<std::string_view> Table_columns(Mode mode, Table_options options) {
    std::vector<std::string_view> columns =
        mode == Mode::Astable
            ? std::vector<std::string_view>{"R1",
                                            "R2",
                                            "C",
                                            "Frequency",
                                            "Duty",
                                            "Error",
                                            "Frequency band",
                                            "Duty band"}
            : std::vector<std::string_view>{"R1", "C", "Pulse", "Error", "Pulse band"};
    if (options.kinds)
        columns.insert(columns.begin() + (mode == Mode::Astable ? 3 : 2), "C kind");
    columns.push_back("Current");
    if (options.battery)
        columns.push_back("Battery life");
    columns.push_back("Series");
    columns.push_back("Warnings");
    return columns;
}

std::vector<Table_cell> Table_row(const Ranked<Astable_analysis>& row, Table_options options) {
    const auto& a = row.analysis;
    std::vector<Table_cell> cells{Cell(a.parts.r1, Quantity::Resistance),
                                  Cell(a.parts.r2, Quantity::Resistance),
                                  Cell(a.parts.c, Quantity::Capacitance),
                                  Cell(a.timing.frequency, Quantity::Frequency),
                                  Cell(a.timing.duty, Quantity::Percent),
                                  Error_cell(row.error),
                                  Band_cell(a.bands.frequency, Quantity::Frequency),
                                  Band_cell(a.bands.duty, Quantity::Percent)};
    Add_kind(cells, a, options);
    Add_supply_and_warnings(cells, a, options);
    return cells;
}

std::vector<Table_cell> Table_row(const Ranked<Monostable_analysis>& row, Table_options options) {
    const auto& m = row.analysis;
    std::vector<Table_cell> cells{Cell(m.parts.r1, Quantity::Resistance),
                                  Cell(m.parts.c, Quantity::Capacitance),
                                  Cell(m.pulse, Quantity::Time), Error_cell(row.error),
                                  Band_cell(m.pulse_band, Quantity::Time)};
    Add_kind(cells, m, options);
    Add_supply_and_warnings(cells, m, options);
    return cells;
}

} // namespace design
