#include "reports/result_rows.h"

#include "pictures/spice_netlist.h"
#include "reports/csv_table.h"
#include "reports/details_text.h"

#include <variant>

namespace design {
namespace {

// Calls `use` with the row of whichever circuit the results are for.
template <typename Use> auto With_row(const Results& results, std::size_t row, Use use) {
    return results.request.mode == Mode::Astable ? use(results.astable.at(row))
                                                 : use(results.monostable.at(row));
}

} // namespace

bool Ranked_results(const Results& results) {
    return std::holds_alternative<Search>(results.request.job);
}

std::size_t Row_count(const Results& results) {
    return results.request.mode == Mode::Astable ? results.astable.size()
                                                 : results.monostable.size();
}

namespace {

Table_options Options(const Results& results) {
    return {results.request.conditions.battery.has_value(),
            !results.request.conditions.model.Capacitors().Ideal()};
}

} // namespace

std::vector<std::string_view> Columns(const Results& results) {
    return Table_columns(results.request.mode, Options(results));
}

std::vector<Table_cell> Row_cells(const Results& results, std::size_t row) {
    return With_row(results, row, [&](const auto& r) { return Table_row(r, Options(results)); });
}

std::vector<std::string> Row_details(const Results& results, std::size_t row) {
    return With_row(results, row, [](const auto& r) { return Details_lines(r.analysis); });
}

Waveform Row_waveform(const Results& results, std::size_t row) {
    if (results.request.mode == Mode::Astable)
        return Astable_waveform(results.astable.at(row).analysis.timing);
    return Monostable_waveform(results.monostable.at(row).analysis.pulse);
}

Schematic Row_schematic(const Results& results, std::size_t row) {
    if (results.request.mode == Mode::Astable)
        return Astable_schematic(results.astable.at(row).analysis);
    return Monostable_schematic(results.monostable.at(row).analysis);
}

std::string Row_netlist(const Results& results, std::size_t row) {
    return With_row(results, row, [](const auto& r) { return Spice_netlist(r.analysis); });
}

std::string Row_summary(const Results& results, std::size_t row) {
    const auto columns = Columns(results);
    const auto cells = Row_cells(results, row);
    std::string text;
    // The parts and what they give, up to the error; the bands are in the table and details.
    for (std::size_t i = 0; i < cells.size() && !columns[i].ends_with("band"); ++i)
        if (cells[i].text != "-")
            text += (text.empty() ? "" : ", ") + std::string(columns[i]) + " " + cells[i].text;
    return text;
}

std::string Results_csv(const Results& results) {
    if (results.request.mode == Mode::Astable)
        return Csv_text(results.astable, Ranked_results(results));
    return Csv_text(results.monostable, Ranked_results(results));
}

} // namespace design
