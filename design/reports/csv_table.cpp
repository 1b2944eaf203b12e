/*
 * Writes analyses as CSV: one header row, then one row for each analysis. Rows_text holds the
 * shared loop, and overloads of Header and Row supply the columns for the astable and the
 * monostable. A Header and its Row must list the same columns in the same order, as nothing checks
 * them against each other. Fields are quoted only in Write_row, so the other functions pass plain
 * text along.
 */
#include "reports/csv_table.h"

#include "values/number_text.h"
#include "values/preferred_series.h"

#include <ostream>
#include <string>
#include <vector>

namespace design {
namespace {

using Fields = std::vector<std::string>;

// A field in quotes when it holds a comma, a quote or a line break, its quotes doubled.
std::string Field(const std::string& text) {
    // Text with none of these characters goes out unchanged. Otherwise a, "b" becomes "a, ""b""",
    // which a reader turns back into the original.
    if (text.find_first_of(",\"\n\r") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

void Write_row(const Fields& fields, std::string& out) {
    for (std::size_t i = 0; i < fields.size(); ++i)
        out.append(i ? "," : "").append(Field(fields[i]));
    // Every row, the last included, ends in a carriage return and a line feed, the usual line end
    // for CSV.
    out += "\r\n";
}

// Puts all warnings into one field. The semicolon between them, unlike a comma, does not force the
// field into quotes.
std::string Joined(const std::vector<std::string>& warnings) {
    std::string text;
    for (const auto& warning : warnings)
        text += (text.empty() ? "" : "; ") + warning;
    return text;
}

// Hours on the battery given, empty without one.
std::string Battery_field(const std::optional<double>& hours) {
    return hours ? Decimal_number(*hours) : "";
}

// The capacitor's kind, its rating (empty for the ideal one) and its most leakage.
Fields Capacitor_fields(const Capacitor_part& capacitor) {
    // Reads through `kind`, which must therefore point to a capacitor kind.
    return {std::string(capacitor.kind->key),
            capacitor.kind->ideal ? "" : Decimal_number(capacitor.rated_voltage),
            Decimal_number(capacitor.leakage_most)};
}

// The far end of a band, empty when the most leakage may keep the timer from ever getting there.
std::string Band_end(double value, bool may_stop) {
    return may_stop ? "" : Decimal_number(value);
}

// The parameter has no name because only its type matters: it selects this header over the
// monostable's. The warnings must stay last, as Ranked_fields places the error just before the
// final column.
Fields Header(const Astable_analysis&) {
    return {"r1_ohm",
            "r2_ohm",
            "c_farad",
            "capacitor_kind",
            "c_voltage_v",
            "leakage_a",
            "frequency_hz",
            "duty_percent",
            "period_s",
            "high_s",
            "low_s",
            "frequency_min_hz",
            "frequency_max_hz",
            "duty_min_percent",
            "duty_max_percent",
            "r1_series",
            "r2_series",
            "c_series",
            "supply_current_a",
            "battery_life_h",
            "chip",
            "vcc_v",
            "circuit",
            "warnings"};
}

Fields Header(const Monostable_analysis&) {
    return {"r1_ohm",           "c_farad",        "capacitor_kind", "c_voltage_v", "leakage_a",
            "pulse_s",          "pulse_min_s",    "pulse_max_s",    "r1_series",   "c_series",
            "supply_current_a", "battery_life_h", "chip",           "vcc_v",       "warnings"};
}

Fields Row(const Astable_analysis& a) {
    Fields fields{Decimal_number(a.parts.r1), Decimal_number(a.parts.r2),
                  Decimal_number(a.parts.c)};
    // The three capacitor fields follow the parts' values, matching capacitor_kind, c_voltage_v
    // and leakage_a in the header.
    for (auto& field : Capacitor_fields(a.capacitor))
        fields.push_back(std::move(field));
    // Only the lowest frequency goes through Band_end: a timer that may stop has no lower limit to
    // state, while its highest frequency still stands.
    for (auto& field : Fields{
             Decimal_number(a.timing.frequency), Decimal_number(a.timing.duty),
             Decimal_number(a.timing.period), Decimal_number(a.timing.high),
             Decimal_number(a.timing.low), Band_end(a.bands.frequency.min, a.may_stop),
             Decimal_number(a.bands.frequency.max), Decimal_number(a.bands.duty.min),
             Decimal_number(a.bands.duty.max), Series_text(a.r1_series, ""),
             Series_text(a.r2_series, ""), Series_text(a.c_series, ""),
             Decimal_number(a.supply_current), Battery_field(a.battery_hours),
             std::string(a.conditions.model.Chip_used().name),
             Decimal_number(a.conditions.model.Supply_used().vcc),
             a.circuit == Circuit::Diode ? "diode" : "standard", Joined(Warning_texts(a.warnings))})
        fields.push_back(std::move(field));
    return fields;
}

Fields Row(const Monostable_analysis& m) {
    Fields fields{Decimal_number(m.parts.r1), Decimal_number(m.parts.c)};
    for (auto& field : Capacitor_fields(m.capacitor))
        fields.push_back(std::move(field));
    // Here it is the longest pulse that may have no limit, so the band's upper end is the one left
    // empty.
    for (auto& field :
         Fields{Decimal_number(m.pulse), Decimal_number(m.pulse_band.min),
                Band_end(m.pulse_band.max, m.may_stop), Series_text(m.r1_series, ""),
                Series_text(m.c_series, ""), Decimal_number(m.supply_current),
                Battery_field(m.battery_hours), std::string(m.conditions.model.Chip_used().name),
                Decimal_number(m.conditions.model.Supply_used().vcc),
                Joined(Warning_texts(m.warnings))})
        fields.push_back(std::move(field));
    return fields;
}

// A search's rows begin with their rank and carry their error before the warnings.
Fields Ranked_fields(Fields fields, std::string rank, std::string error) {
    // Works on its own copy of the fields, for headers and rows alike: r1_ohm, ..., warnings
    // becomes rank, r1_ohm, ..., error, warnings. The list must not be empty, since the second
    // insertion steps back from its end.
    fields.insert(fields.begin(), std::move(rank));
    fields.insert(fields.end() - 1, std::move(error));
    return fields;
}

template <typename Analysis>
std::string Rows_text(std::span<const Ranked<Analysis>> rows, bool ranked) {
    std::string out;
    // The default analysis serves only to choose the overload; Header reads nothing from it. The
    // header is written even when there are no rows.
    const Fields header = Header(Analysis{});
    Write_row(ranked ? Ranked_fields(header, "rank", "error") : header, out);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Fields fields = Row(rows[i].analysis);
        // The rank is the position counted from 1, so the caller must pass the rows already in
        // order. A row without an error gets 0 in that column.
        Write_row(ranked ? Ranked_fields(fields, std::to_string(i + 1),
                                         Decimal_number(rows[i].error.value_or(0)))
                         : fields,
                  out);
    }
    return out;
}

} // namespace

std::string Csv_text(std::span<const Ranked<Astable_analysis>> rows, bool ranked) {
    return Rows_text(rows, ranked);
}

std::string Csv_text(std::span<const Ranked<Monostable_analysis>> rows, bool ranked) {
    return Rows_text(rows, ranked);
}

void Write_csv(std::span<const Ranked<Astable_analysis>> rows, bool ranked, std::ostream& out) {
    // The whole table is built in memory before it is written; a failed write shows only in the
    // stream's state, which the caller has to check.
    out << Csv_text(rows, ranked);
}

void Write_csv(std::span<const Ranked<Monostable_analysis>> rows, bool ranked, std::ostream& out) {
    out << Csv_text(rows, ranked);
}

} // namespace design
