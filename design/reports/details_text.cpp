#include "reports/details_text.h"

#include "values/engineering_value.h"

#include <cctype>
#include <cmath>

namespace design {
namespace {

constexpr std::string_view No_break_space = "\u00A0";

std::string Unbroken(std::string text) {
    for (std::size_t at = text.find(' '); at != std::string::npos; at = text.find(' ', at))
        text.replace(at, 1, No_break_space);
    return text;
}

std::string Value(double value, Quantity quantity) {
    return Unbroken(Format_value(value, quantity));
}

std::string Part(const char* name, double value, Quantity quantity,
                 const std::optional<Series>& series) {
    return std::string(name) + "  " + Value(value, quantity) + " (" +
           Series_text(series, "no series") + ")";
}

// A number and what follows it kept on one line: "4.284 µA", "±5 %".
std::string Numbers_unbroken(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ' ' && i > 0 && std::isdigit(static_cast<unsigned char>(text[i - 1])))
            out += No_break_space;
        else
            out += text[i];
    }
    return out;
}

// The band's text with its figures unbroken: "865.8 Hz to 1.17 kHz", "0 Hz (stops) to 3.137 Hz".
std::string Band_of(const Band& band, Quantity quantity) {
    return Numbers_unbroken(Band_text(band, quantity));
}

// "resistors ±5 %, capacitor ±10 %, ...": a term's words may break, its figures never, and
// its sign and figure stay with its last word.
std::string Terms(const std::vector<Band_term>& terms) {
    std::string text;
    for (const auto& term : terms)
        text.append(text.empty() ? "" : ", ")
            .append(Numbers_unbroken(term.term))
            .append(Unbroken(Band_term_text(term).substr(term.term.size())));
    return text;
}

template <typename Analysis>
void Add_supply_and_warnings(const Analysis& a, const char* when, std::vector<std::string>& lines) {
    std::string supply = Unbroken(Conditions_text(a.conditions)) + ": supply current " +
                         Value(a.supply_current, Quantity::Current) + when;
    if (a.battery_hours)
        supply += ", battery life " + Unbroken(Hours_text(*a.battery_hours));
    lines.push_back(std::move(supply));
    for (const auto& warning : Warning_texts(a.warnings))
        lines.push_back("Warning: " + warning);
}

} // namespace

std::vector<std::string> Details_lines(const Astable_analysis& a) {
    std::vector<std::string> lines{
        Part("R1", a.parts.r1, Quantity::Resistance, a.r1_series),
        Part("R2", a.parts.r2, Quantity::Resistance, a.r2_series),
        Part("C", a.parts.c, Quantity::Capacitance, a.c_series),
        "Frequency  " + Value(a.timing.frequency, Quantity::Frequency) + ", from " +
            Band_of(a.bands.frequency, Quantity::Frequency) + " with " + Terms(a.band_terms),
        "Duty cycle  " + Value(a.timing.duty, Quantity::Percent) + ", from " +
            Band_of(a.bands.duty, Quantity::Percent),
        "Period  " + Value(a.timing.period, Quantity::Time) + ": high " +
            Value(a.timing.high, Quantity::Time) + ", low " + Value(a.timing.low, Quantity::Time)};
    Add_supply_and_warnings(a, "", lines);
    return lines;
}

std::vector<std::string> Details_lines(const Monostable_analysis& m) {
    std::vector<std::string> lines{Part("R1", m.parts.r1, Quantity::Resistance, m.r1_series),
                                   Part("C", m.parts.c, Quantity::Capacitance, m.c_series),
                                   "Pulse  " + Value(m.pulse, Quantity::Time) + ", from " +
                                       Band_of(m.pulse_band, Quantity::Time) + " with " +
                                       Terms(m.band_terms)};
    Add_supply_and_warnings(m, " while waiting", lines);
    return lines;
}

} // namespace design
