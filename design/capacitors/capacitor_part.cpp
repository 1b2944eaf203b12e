/*
 * Works out what one capacitor does under given conditions, and puts it into words. Capacitor_of
 * comes first: it settles kind, rating, tolerance, drift and leakage in a Capacitor_part, whose
 * `kind` pointer the other functions follow without a check. Spread_of and Capacitor_terms turn
 * that part into the bands' percentages and their named causes, while Capacitor_text and
 * Capacitor_warnings describe it to a person.
 */
#include "capacitors/capacitor_part.h"

#include "values/engineering_value.h"
#include "values/number_text.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace design {
namespace {

// Percent: the least lengthening by leakage that the bands' terms name.
constexpr double Least_leakage_term = 0.01;

// How far toward its ends the temperatures take the kind: 0 at 25 °C, 1 at the coldest or the
// hottest its drift is given for.
double Reach(const Capacitor_kind::Drift& drift, const Conditions& conditions) {
    // The larger side wins: with a drift given from −55 to 125 °C, conditions of 0 to 85 °C give
    // 25/80 = 0.31 and 60/100 = 0.6, so 0.6. Starting from 0 keeps a side that is never reached
    // from counting as negative, and a result above 1 means the conditions pass an end.
    double reach = 0;
    // An end at 25 °C itself, the default, is skipped here and below, as it would divide by zero.
    if (drift.coldest < 25)
        reach = std::max(reach, (25 - conditions.temperature_min) / (25 - drift.coldest));
    if (drift.hottest > 25)
        reach = std::max(reach, (conditions.temperature_max - 25) / (drift.hottest - 25));
    return reach;
}

std::string Temperatures(double low, double high) {
    return Plain_number(low) + " to " + Plain_number(high) + " \u00B0C";
}

// Two currents, the first above the second, with as many digits as it takes for the texts to
// say so: "3 µA" above "2.9996 µA", never above "3 µA".
std::pair<std::string, std::string> Above(double more, double less) {
    // The limit of 12 digits ends the loop for currents that are equal or too close to tell apart;
    // their texts may then match.
    int digits = 4;
    while (digits < 12 && Format_value(more, Quantity::Current, digits) ==
                              Format_value(less, Quantity::Current, digits))
        ++digits;
    return {Format_value(more, Quantity::Current, digits),
            Format_value(less, Quantity::Current, digits)};
}

void Warn(std::vector<Warning>& warnings, Warning_kind kind, std::string subject,
          const std::string& reason) {
    // Joined before `subject` is moved from, as the move may leave it empty.
    std::string text = subject + ": " + reason;
    warnings.push_back({kind, std::move(subject), std::move(text)});
}

} // namespace

Capacitor_part Capacitor_of(double c, const Tolerances& tolerances, const Conditions& conditions) {
    const Timing_model& model = conditions.model;
    const Capacitor_choice& choice = model.Capacitors();
    Capacitor_part part;
    // Kind and rating are looked up by value: a note on a part on hand goes before the request's
    // own setting, and among notes of the same value the first one answers.
    part.kind = &choice.Kind_of(c);
    part.rated_voltage = choice.Rating_of(c);
    // A tolerance given in the request replaces both sides; otherwise the kind's own apply, which
    // may be lopsided, as Y5V's 20 % down and 80 % up.
    part.tolerance_down = tolerances.capacitor.value_or(part.kind->tolerance_down);
    part.tolerance_up = tolerances.capacitor.value_or(part.kind->tolerance_up);
    const auto& drift = part.kind->drift;
    if (drift.down > 0 || drift.up > 0) {
        const double reach = Reach(drift, conditions);
        // Noted before the cap at 1 hides it. The drift itself stops at the kind's stated limits:
        // X7R's 15 % becomes 9 % at a reach of 0.6, and stays 15 % at a reach of 1.2.
        part.beyond_temperatures = reach > 1;
        part.drift_down = drift.down * std::min(reach, 1.0);
        part.drift_up = drift.up * std::min(reach, 1.0);
    }
    // The ideal chip's textbook formulas take no leakage, whatever the capacitor.
    if (!model.Ideal()) {
        part.leakage_typical = model.With_leakage(Leakage::Typical).Leakage_current(c);
        part.leakage_most = model.With_leakage(Leakage::Most).Leakage_current(c);
    }
    return part;
}

Part_spread Spread_of(const Capacitor_part& capacitor, const Tolerances& tolerances,
                      const Conditions& conditions) {
    // Tolerance and drift are added outright, as if both were at their worst together: X7R's 10 %
    // with 9 % of drift gives 19 % each way.
    return {tolerances.resistor, capacitor.tolerance_down + capacitor.drift_down,
            capacitor.tolerance_up + capacitor.drift_up, conditions.vcc_tolerance};
}

std::vector<Band_term> Capacitor_terms(const Capacitor_part& capacitor,
                                       const Conditions& conditions, double lengthens,
                                       Timing_kind timing) {
    const Capacitor_kind& kind = *capacitor.kind;
    const std::string named = kind.ideal ? "capacitor" : "capacitor " + std::string(kind.name);
    // Only a lopsided term says how far below.
    auto below = [](double down, double up) {
        return down == up ? std::nullopt : std::optional<double>(down);
    };
    // The part's tolerance is named even for an ideal capacitor; drift and leakage follow only
    // where they count.
    std::vector<Band_term> terms{
        {named, capacitor.tolerance_up, below(capacitor.tolerance_down, capacitor.tolerance_up)}};
    if (capacitor.drift_down > 0 || capacitor.drift_up > 0)
        terms.push_back({"capacitor drift " +
                             Temperatures(conditions.temperature_min, conditions.temperature_max),
                         capacitor.drift_up, below(capacitor.drift_down, capacitor.drift_up)});
    // A film or ceramic part's picoamperes would only crowd the terms.
    if (capacitor.leakage_most > 0 && lengthens >= Least_leakage_term) {
        // An infinite `lengthens` passes the test above too, so the term is there to carry the
        // words about stopping.
        std::string term =
            "capacitor leakage up to " + Format_value(capacitor.leakage_most, Quantity::Current);
        // A lengthening without end: the astable stops, the one-shot's pulse never ends.
        if (!std::isfinite(lengthens))
            term += timing == Timing_kind::Astable ? ", may stop the timer" : ", may never end";
        // The 0.0 says that leakage moves the timing one way only: it lengthens and never
        // shortens.
        terms.push_back({std::move(term), lengthens, 0.0});
    }
    return terms;
}

// The rated voltage is named only where the leakage limit depends on it: "10 µF 16 V aluminium
// electrolytic", but "100 nF X7R ceramic".
std::string Capacitor_text(double c, const Capacitor_part& capacitor) {
    const Capacitor_kind& kind = *capacitor.kind;
    std::string text = Format_value(c, Quantity::Capacitance);
    if (kind.ideal)
        return text + " ideal capacitor";
    // Appended, as GCC 12 at -O3 takes " " + a std::string for overlapping copies.
    if (kind.leakage.per_cv > 0)
        text.append(" ").append(Format_value(capacitor.rated_voltage, Quantity::Voltage));
    return text.append(" ").append(kind.name);
}

std::vector<Warning> Capacitor_warnings(double c, const Capacitor_part& capacitor,
                                        const Conditions& conditions, const Leakage_room& room,
                                        Timing_kind timing) {
    std::vector<Warning> warnings;
    const Capacitor_kind& kind = *capacitor.kind;
    // The ideal capacitor has no data sheet to go beyond, so it returns before any check.
    if (kind.ideal)
        return warnings;
    const bool astable = timing == Timing_kind::Astable;
    if (room.stops) {
        // A supply below zero is worded as zero, and Above finds the digits that let the text bear
        // out "exceeds".
        const auto [leakage, supplied] = Above(room.leakage, std::max(room.supplied, 0.0));
        // `room.by` names what charges C and sets the verb: "R1" alone "supplies", anything else
        // "supply". The clause on resistors being high is left out when their tolerance is zero.
        Warn(warnings, Warning_kind::Leakage_stops,
             astable ? "C's leakage may stop the timer" : "C's leakage may hold the pulse",
             "C's leakage (" + Capacitor_text(c, capacitor) + "), up to " + leakage +
                 ", exceeds the " + supplied + " that " + room.by +
                 (room.by == "R1" ? " supplies" : " supply") +
                 (room.resistor_up > 0
                      ? ", " + Format_value(room.resistor_up, Quantity::Percent) + " high,"
                      : std::string()) +
                 " at the threshold: " +
                 (astable ? "the timer may stop" : "the pulse may never end") +
                 "; use a film capacitor or a smaller " + room.by);
    }
    // The margin of one part in 10^9 keeps a value that rounding has put just past a limit, such
    // as 22 µF for X7R, from being warned about.
    if (c < kind.least * (1 - 1e-9) || c > kind.most * (1 + 1e-9))
        Warn(warnings, Warning_kind::C_not_made, "C not usually made as " + std::string(kind.name),
             std::string(kind.name) + " capacitors are usually made from " +
                 Format_value(kind.least, Quantity::Capacitance) + " to " +
                 Format_value(kind.most, Quantity::Capacitance));
    // The subject takes the first three characters of the name, "X7R" from "X7R ceramic", so a
    // kind with this flag needs a name that starts with a three-character code.
    if (kind.loses_under_voltage)
        Warn(warnings, Warning_kind::C_loses_under_voltage,
             std::string(kind.name.substr(0, 3)) + " loses C under voltage",
             "class-2 ceramics lose capacitance under DC voltage, often by tens of percent in "
             "small cases, by as much as the maker's DC-bias curve for the part's case and "
             "rating shows; this program does not model it: check that curve, or choose C0G or "
             "film");
    if (capacitor.beyond_temperatures)
        Warn(warnings, Warning_kind::C_beyond_temperatures,
             "temperatures beyond the " + std::string(kind.name) + "'s",
             "its drift is given from " + Temperatures(kind.drift.coldest, kind.drift.hottest) +
                 ", and " + Temperatures(conditions.temperature_min, conditions.temperature_max) +
                 " goes beyond it: the band takes the drift at its ends");
    return warnings;
}

} // namespace design
