/*
 * Prints results as plain text for a terminal, either one analysed circuit with a row per figure
 * or a search's candidates with a row each. Both build their cells as strings first and hand them
 * to one table writer, which can align columns only once it has seen every row. The heading comes
 * from the request, the figures from the result list. Optional columns are inserted into a row
 * just after it is pushed, so header and data rows must get the same insertions.
 */
#include "reports.h"
#include "values/engineering_value.h"
#include "values/number_text.h"

#include <algorithm>
#include <string>
#include <vector>

namespace cli {
namespace {

using design::Format_value;
using design::Quantity;

// Columns are as wide as their widest cell in characters, not bytes: Ω and µ take two bytes.
std::size_t Width(const std::string& text) {
    // UTF-8 continuation bytes have 10 as their top two bits, so counting the other bytes counts
    // characters. Ω is CE A9: CE counts, A9 does not, giving 1.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// Takes two passes, the first to find the column widths and the second to pad and write. Rows may
// differ in length.
void Write_table(const std::vector<std::vector<std::string>>& rows, std::ostream& out) {
    std::vector<std::size_t> widths;
    for (const auto& row : rows)
        for (std::size_t i = 0; i < row.size(); ++i) {
            // Grows only: a short row after a longer one must not cut off widths already found.
            // New columns start at 0.
            widths.resize(std::max(widths.size(), row.size()));
            widths[i] = std::max(widths[i], Width(row[i]));
        }
    for (const auto& row : rows) {
        std::string line;
        for (std::size_t i = 0; i < row.size(); ++i) {
            line += row[i];
            // The last cell gets no padding; others are filled to the column's width plus a gap of
            // 2. With a widest cell of 9, "R1" is followed by 9 - 2 + 2 = 9 spaces.
            if (i + 1 < row.size())
                line += std::string(widths[i] - Width(row[i]) + 2, ' ');
        }
        // An empty last cell leaves the padding of the one before it at the line's end. For a line
        // with nothing but spaces, npos + 1 wraps to 0 and the whole line is erased.
        line.erase(line.find_last_not_of(' ') + 1);
        out << line << '\n';
    }
}

// Stands in for the band terms when a search has no result to take them from. A capacitor
// tolerance that is not set is put in words instead of a number.
std::string Tolerance_text(const design::Tolerances& t) {
    return "resistors \u00B1" + Format_value(t.resistor, Quantity::Percent) + ", capacitor " +
           (t.capacitor ? "\u00B1" + Format_value(*t.capacitor, Quantity::Percent)
                        : std::string("its kind's own"));
}

// "Astable, diode across R2 (0.7 V), NE555 at 5 V ± 5 %".
std::string Circuit_text(const design::Request& request) {
    const auto& conditions = request.conditions;
    const auto& supply = conditions.model.Supply_used();
    // The mode is tested first, so a monostable request never mentions its circuit. The diode's
    // drop is shown only for a model that is not ideal.
    std::string text = request.mode == design::Mode::Monostable    ? "Monostable"
                       : request.circuit != design::Circuit::Diode ? "Astable, standard circuit"
                       : conditions.model.Ideal()
                           ? "Astable, diode across R2 (ideal)"
                           : "Astable, diode across R2 (" +
                                 Format_value(supply.diode_drop, Quantity::Voltage) + ")";
    text += ", " + design::Conditions_text(conditions);
    if (conditions.vcc_tolerance > 0)
        text += " \u00B1" + Format_value(conditions.vcc_tolerance, Quantity::Percent);
    // One end away from the default is enough to print the whole range.
    if (conditions.temperature_min != design::Default_temperature ||
        conditions.temperature_max != design::Default_temperature)
        text += ", " + design::Plain_number(conditions.temperature_min) + " to " +
                design::Plain_number(conditions.temperature_max) + " \u00B0C";
    return text;
}

// The supply's figures of an analysis, as rows.
template <typename Analysis>
void Add_supply_rows(const Analysis& a, std::vector<std::vector<std::string>>& rows) {
    // Keep three cells in both rows here: the monostable analysis appends to the third cell of
    // whichever comes last.
    rows.push_back(
        {"supply current", Format_value(a.supply_current, Quantity::Current),
         a.conditions.model.Ideal() ? "timing network alone" : "chip and timing network"});
    // Hours must come only with a battery set in the conditions, which is read here without a
    // check.
    if (a.battery_hours)
        rows.push_back({"battery life", design::Hours_text(*a.battery_hours),
                        design::Plain_number(*a.conditions.battery) + " mAh"});
}

void Write_warnings(const std::vector<std::string>& warnings, std::ostream& out) {
    for (const auto& warning : warnings)
        out << "warning: " << warning << '\n';
}

// The list that holds a result decides the layout, not the request's mode. If the astable list is
// empty, the monostable one must have an entry.
void Write_analysis(const design::Results& results, std::ostream& out) {
    out << Circuit_text(results.request) << '\n';
    std::vector<std::vector<std::string>> rows;
    if (!results.astable.empty()) {
        const auto& a = results.astable.front().analysis;
        rows = {{"R1", Format_value(a.parts.r1, Quantity::Resistance),
                 design::Series_text(a.r1_series, "-")},
                {"R2", Format_value(a.parts.r2, Quantity::Resistance),
                 design::Series_text(a.r2_series, "-")},
                {"C", Format_value(a.parts.c, Quantity::Capacitance),
                 design::Series_text(a.c_series, "-")},
                {"frequency", Format_value(a.timing.frequency, Quantity::Frequency),
                 design::Band_text(a.bands.frequency, Quantity::Frequency) + " with " +
                     design::Band_terms_text(a.band_terms)},
                {"duty", Format_value(a.timing.duty, Quantity::Percent),
                 design::Band_text(a.bands.duty, Quantity::Percent)},
                {"period", Format_value(a.timing.period, Quantity::Time)},
                {"high", Format_value(a.timing.high, Quantity::Time)},
                {"low", Format_value(a.timing.low, Quantity::Time)}};
        Add_supply_rows(a, rows);
        Write_table(rows, out);
        Write_warnings(design::Warning_texts(a.warnings), out);
    } else {
        const auto& m = results.monostable.front().analysis;
        rows = {{"R1", Format_value(m.parts.r1, Quantity::Resistance),
                 design::Series_text(m.r1_series, "-")},
                {"C", Format_value(m.parts.c, Quantity::Capacitance),
                 design::Series_text(m.c_series, "-")},
                {"pulse", Format_value(m.pulse, Quantity::Time),
                 design::Band_text(m.pulse_band, Quantity::Time) + " with " +
                     design::Band_terms_text(m.band_terms)}};
        Add_supply_rows(m, rows);
        // Lands on the battery row if there is one, otherwise on the supply current row.
        rows.back()[2] += ", waiting for a trigger";
        Write_table(rows, out);
        Write_warnings(design::Warning_texts(m.warnings), out);
    }
}

void Write_search(const design::Results& results, const design::Search& search, std::ostream& out) {
    const design::Request& request = results.request;
    std::string target;
    if (request.mode == design::Mode::Astable) {
        target = Format_value(search.frequency, Quantity::Frequency);
        if (search.duty)
            target += " at " + Format_value(*search.duty, Quantity::Percent);
    } else {
        target = Format_value(search.pulse, Quantity::Time);
    }
    // The band terms are read from the first result and printed once for the whole table.
    out << Circuit_text(request) << ", parts for " << target << '\n'
        << "resistors " << search.resistors.description << ", capacitors "
        << search.capacitors.description << "; bands with "
        << (!results.astable.empty()
                ? design::Band_terms_text(results.astable[0].analysis.band_terms)
            : !results.monostable.empty()
                ? design::Band_terms_text(results.monostable[0].analysis.band_terms)
                : Tolerance_text(request.tolerances))
        << "\n\n";
    const std::size_t count =
        request.mode == design::Mode::Astable ? results.astable.size() : results.monostable.size();
    const std::string left_out = design::Left_out_text(results);
    // Without results there is no table, but the note on what was left out is still printed.
    if (count == 0) {
        out << "no parts found\n" << (left_out.empty() ? "" : left_out + "\n");
        return;
    }
    // The request decides whether the column exists, so a row without hours shows "-" and stays
    // aligned.
    const bool battery = request.conditions.battery.has_value();
    auto battery_cell = [](const std::optional<double>& hours) {
        return hours ? design::Hours_text(*hours) : "-";
    };
    std::vector<std::vector<std::string>> rows;
    // Real capacitors name their kind after C: auto kinds differ from row to row.
    const bool kinds = !request.conditions.model.Capacitors().Ideal();
    // Works on the last row pushed, so call it straight after the push. The index counts the cells
    // up to and including C: 4 with R2, 3 without.
    auto add_kind = [&](std::size_t after_c, std::string_view kind) {
        if (kinds)
            rows.back().insert(rows.back().begin() + static_cast<std::ptrdiff_t>(after_c),
                               std::string(kind));
    };
    if (request.mode == design::Mode::Astable) {
        rows.push_back({"#", "R1", "R2", "C", "frequency", "duty", "error", "frequency band",
                        "duty band", "current", "series", "warnings"});
        // Counted from the end, this goes before "series" and "warnings". The kind is counted from
        // the front, ahead of this place, so neither insertion upsets the other.
        if (battery)
            rows.back().insert(rows.back().end() - 2, "battery");
        add_kind(4, "kind");
        for (std::size_t i = 0; i < count; ++i) {
            const auto& a = results.astable[i].analysis;
            // The error is a fraction and must be set in each search result: 0.012 is shown as 1.2
            // percent.
            rows.push_back({std::to_string(i + 1), Format_value(a.parts.r1, Quantity::Resistance),
                            Format_value(a.parts.r2, Quantity::Resistance),
                            Format_value(a.parts.c, Quantity::Capacitance),
                            Format_value(a.timing.frequency, Quantity::Frequency),
                            Format_value(a.timing.duty, Quantity::Percent),
                            Format_value(*results.astable[i].error * 100, Quantity::Percent),
                            design::Band_text(a.bands.frequency, Quantity::Frequency),
                            design::Band_text(a.bands.duty, Quantity::Percent),
                            Format_value(a.supply_current, Quantity::Current),
                            design::Series_text(a.r1_series, "-") + " " +
                                design::Series_text(a.r2_series, "-") + " " +
                                design::Series_text(a.c_series, "-"),
                            design::Warning_subjects(a.warnings)});
            if (battery)
                rows.back().insert(rows.back().end() - 2, battery_cell(a.battery_hours));
            // The argument is evaluated even when the kind column is off, so the kind pointer must
            // be valid for ideal capacitors too.
            add_kind(4, a.capacitor.kind->short_name);
        }
    } else {
        rows.push_back(
            {"#", "R1", "C", "pulse", "error", "pulse band", "current", "series", "warnings"});
        if (battery)
            rows.back().insert(rows.back().end() - 2, "battery");
        add_kind(3, "kind");
        for (std::size_t i = 0; i < count; ++i) {
            const auto& m = results.monostable[i].analysis;
            rows.push_back(
                {std::to_string(i + 1), Format_value(m.parts.r1, Quantity::Resistance),
                 Format_value(m.parts.c, Quantity::Capacitance),
                 Format_value(m.pulse, Quantity::Time),
                 Format_value(*results.monostable[i].error * 100, Quantity::Percent),
                 design::Band_text(m.pulse_band, Quantity::Time),
                 Format_value(m.supply_current, Quantity::Current),
                 design::Series_text(m.r1_series, "-") + " " + design::Series_text(m.c_series, "-"),
                 design::Warning_subjects(m.warnings)});
            if (battery)
                rows.back().insert(rows.back().end() - 2, battery_cell(m.battery_hours));
            add_kind(3, m.capacitor.kind->short_name);
        }
    }
    Write_table(rows, out);
    if (!left_out.empty())
        out << '\n' << left_out << '\n';
}

} // namespace

void Write_text(const design::Results& results, std::ostream& out) {
    // get_if gives null when the job is not a search, which leads to the single analysis.
    if (const auto* search = std::get_if<design::Search>(&results.request.job))
        Write_search(results, *search, out);
    else
        Write_analysis(results, out);
}

} // namespace cli
