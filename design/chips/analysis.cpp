/*
 * Turns a choice of timer parts into the full record shown for it, and writes bands, terms and
 * warnings as text. Both Analyse overloads take the same path: the board's model is fitted to the
 * capacitor, solved at typical and at most leakage, spread over the tolerances of the parts and
 * supply, and last widened by the chip's own errors. Warnings begin with the data sheets' and gain
 * the capacitor's, whose leakage is judged at the slow corner. The text functions keep no state
 * and work on finished values.
 */
#include "chips/analysis.h"

#include "chips/datasheet_checks.h"
#include "search/search.h"
#include "values/engineering_value.h"
#include "values/number_text.h"

#include <cmath>
#include <limits>

namespace design {

namespace {

// The terms are read in this order: resistors, capacitor, chip. `lengthens` may be infinite, and
// is only handed on to Capacitor_terms.
std::vector<Band_term> Terms(const Tolerances& tolerances, const Capacitor_part& capacitor,
                             const Conditions& conditions, Timing_kind kind, double lengthens) {
    std::vector<Band_term> terms{{"resistors", tolerances.resistor}};
    for (auto& term : Capacitor_terms(capacitor, conditions, lengthens, kind))
        terms.push_back(std::move(term));
    for (auto& term : Chip_terms(conditions, kind))
        terms.push_back(std::move(term));
    return terms;
}

std::optional<double> Battery_hours(const Conditions& conditions, double current) {
    if (!conditions.battery)
        return std::nullopt;
    // Milliampere-hours over amperes, hence the 1e-3: 2000 mAh at 3.25 mA gives 2 / 0.00325, about
    // 615.4 hours.
    return *conditions.battery * 1e-3 / current;
}

// By how much, in percent, the most leakage lengthens a time the typical one gives.
double Lengthening(double typical, double most) {
    // A period of 1 ms that grows to 1.041 ms gives 4.1. Testing `most` first also keeps infinity
    // over infinity, a NaN, out of the result when both times are endless.
    return std::isfinite(most) ? (most / typical - 1) * 100
                               : std::numeric_limits<double>::infinity();
}

// The board with the kind and rating of this design's capacitor, which its tolerance and drift
// then move in value only: a 1 µF polyester part 10 % high is no electrolytic.
Conditions For_capacitor(const Conditions& board, double c) {
    // Only the model is replaced; the battery, temperatures and supply tolerance stay the board's.
    Conditions conditions = board;
    conditions.model = board.model.For_capacitor(c);
    return conditions;
}

// What the resistors at the slow corner leave for leakage: `charging` is what they supply at the
// upper threshold, less the threshold pin's most. Leakage stops the timer where it takes all of
// that and more; where the threshold pin takes it all alone, the pin's own warning says so.
Leakage_room Room_at(bool may_stop, double charging, const Slow_corner& slow, std::string by,
                     const Part_spread& spread) {
    // With 1.59 µA charging and an NE555, whose pin takes 250 nA at most, 1.34 µA is left for
    // leakage. When the pin takes everything, this is zero or negative and `stops` stays false
    // whatever the leakage.
    const double supplied = charging - slow.model.Chip_used().threshold_current_most;
    const double leakage = slow.model.Leakage_current(slow.c);
    return {may_stop && supplied > 0 && leakage >= supplied, supplied, std::move(by),
            spread.resistor, leakage};
}

// A timer that runs as designed but stops with R1 at the low end of its tolerance, where the
// discharge pin sits higher, and no current drawn to help the fall: what the nominal design's
// own warnings do not already say.
std::optional<Warning> R1_at_its_least(const Astable_analysis& a, const Part_spread& spread) {
    // The caller has by now added the capacitor's warnings to the data sheets', so a Timer_stops
    // from either source silences this one.
    for (const auto& warning : a.warnings)
        if (warning.kind == Warning_kind::Timer_stops)
            return std::nullopt;
    const Timing_model& model = a.conditions.model;
    // An endless nominal period means the timer stops as designed, where "may stop" would say too
    // little.
    if (!std::isfinite(a.timing.period) || Discharges_throughout(a.parts, a.circuit, model, spread))
        return std::nullopt;
    // Gives "R1 so small that, 5 % low, the NE555's discharge pin…"; at zero tolerance the phrase
    // drops out and the sentence still reads.
    const std::string low = spread.resistor > 0
                                ? ", " + Format_value(spread.resistor, Quantity::Percent) + " low,"
                                : "";
    return Warning{Warning_kind::Timer_stops, "R1 may stop the timer",
                   "R1 may stop the timer: R1 so small that" + low + " the " +
                       std::string(model.Chip_used().name) +
                       "'s discharge pin may hold the capacitor above 1/3 Vcc, and the output "
                       "stay low"};
}

} // namespace

Astable_analysis Analyse(const Astable_parts& parts, Circuit circuit, const Tolerances& tolerances,
                         const Conditions& board) {
    // `model` below refers into this local copy, so everything that depends on the capacitor's
    // kind must be worked out from here on, not from `board`.
    const Conditions conditions = For_capacitor(board, parts.c);
    const Timing_model& model = conditions.model;
    const Capacitor_part capacitor = Capacitor_of(parts.c, tolerances, conditions);
    const Astable_timing timing = model.Astable(parts, circuit);
    // The same parts solved again at the highest leakage; only the ratio to the typical period is
    // used, for the leakage term.
    const double most_period = model.With_leakage(Leakage::Most).Astable(parts, circuit).period;
    const Part_spread spread = Spread_of(capacitor, tolerances, conditions);
    const bool may_stop = !Runs_throughout(parts, circuit, model, spread);
    // Filled by position, so these values must keep the order of the struct's members. The bands
    // cover only the box of boards at this point, and battery_hours stays empty until the end.
    Astable_analysis a{parts,
                       circuit,
                       timing,
                       tolerances,
                       Worst_case(parts, circuit, spread, model),
                       Coarsest_series(parts.r1),
                       Coarsest_series(parts.r2),
                       Coarsest_series(parts.c),
                       Datasheet_warnings(parts, circuit, model),
                       Terms(tolerances, capacitor, conditions, Timing_kind::Astable,
                             Lengthening(timing.period, most_period)),
                       model.Supply_current(parts, circuit),
                       std::nullopt,
                       conditions,
                       capacitor,
                       may_stop};
    // The record's tolerances hold a single capacitor figure, so it takes the upper side; the
    // lower one remains in a.capacitor.
    a.tolerances.capacitor = capacitor.tolerance_up;
    // Leakage is blamed where it stops the charge at the slow corner, with the figures there.
    const Slow_corner slow = Slow_corner_of(parts.r1, parts.r2, parts.c, model, spread);
    const double vcc = slow.model.Supply_used().vcc;
    const bool diode = circuit == Circuit::Diode;
    // In the diode circuit the charge flows through the diode and R1 alone, so the drop comes off
    // the source and R2 off the resistance. At 5 V with a 0.6 V drop, 4.4 − 3.33 = 1.07 V is left
    // across R1 at the upper threshold; without the diode, 1.67 V lies across R1 and R2 together.
    const double source = diode ? vcc - model.Diode_drop() : vcc;
    const Leakage_room room =
        Room_at(a.may_stop, (source - vcc * 2 / 3) / (diode ? slow.r1 : slow.r1 + slow.r2), slow,
                diode ? "R1" : "R1 and R2", spread);
    for (auto& warning :
         Capacitor_warnings(parts.c, capacitor, conditions, room, Timing_kind::Astable))
        a.warnings.push_back(std::move(warning));
    if (const auto warning = R1_at_its_least(a, spread))
        a.warnings.push_back(*warning);
    // The chip's errors are not part of the box Worst_case searches, so they are applied once, on
    // top of its result.
    const double chip_spread = Chip_spread(Chip_terms(conditions, Timing_kind::Astable));
    a.bands.frequency = Widened_frequency(a.bands.frequency, chip_spread);
    a.battery_hours = Battery_hours(conditions, a.supply_current);
    return a;
}

// Differs from the astable in what it asks of the box, that the pulse ends on every board, and in
// having no check of R1 at its least.
Monostable_analysis Analyse(const Monostable_parts& parts, const Tolerances& tolerances,
                            const Conditions& board) {
    const Conditions conditions = For_capacitor(board, parts.c);
    const Timing_model& model = conditions.model;
    const Capacitor_part capacitor = Capacitor_of(parts.c, tolerances, conditions);
    const double pulse = model.Pulse(parts);
    const double most_pulse = model.With_leakage(Leakage::Most).Pulse(parts);
    const Part_spread spread = Spread_of(capacitor, tolerances, conditions);
    const bool may_stop = !Ends_throughout(parts, model, spread);
    Monostable_analysis m{parts,
                          pulse,
                          tolerances,
                          Worst_case(parts, spread, model),
                          Coarsest_series(parts.r1),
                          Coarsest_series(parts.c),
                          Datasheet_warnings(parts, model),
                          Terms(tolerances, capacitor, conditions, Timing_kind::Monostable,
                                Lengthening(pulse, most_pulse)),
                          model.Supply_current(parts),
                          std::nullopt,
                          conditions,
                          capacitor,
                          may_stop};
    m.tolerances.capacitor = capacitor.tolerance_up;
    // No R2 takes part in the pulse, hence the 0.
    const Slow_corner slow = Slow_corner_of(parts.r1, 0, parts.c, model, spread);
    const Leakage_room room =
        Room_at(m.may_stop, slow.model.Supply_used().vcc / 3 / slow.r1, slow, "R1", spread);
    for (auto& warning :
         Capacitor_warnings(parts.c, capacitor, conditions, room, Timing_kind::Monostable))
        m.warnings.push_back(std::move(warning));
    const double chip_spread = Chip_spread(Chip_terms(conditions, Timing_kind::Monostable));
    // A pulse is a time, so it is widened as one, where the astable widens its frequency.
    m.pulse_band = Widened_time(m.pulse_band, chip_spread);
    m.battery_hours = Battery_hours(conditions, m.supply_current);
    return m;
}

std::string Hours_text(double hours) {
    // Borrows the percent format for its rounding and spacing, then swaps the final one-byte "%"
    // for "h", so "615.4 %" becomes "615.4 h".
    std::string text = Format_value(hours, Quantity::Percent);
    return text.substr(0, text.size() - 1) + "h";
}

std::string Band_term_text(const Band_term& term) {
    // A term without a lower figure is symmetric and takes the ± form below.
    const double down = term.percent_down.value_or(term.percent);
    if (!std::isfinite(term.percent))
        return term.term; // it says what follows: "…, may never end"
    if (down == term.percent)
        return term.term + " \u00B1" + Format_value(term.percent, Quantity::Percent);
    if (down == 0)
        return term.term + " +" + Format_value(term.percent, Quantity::Percent);
    // Plain_number leaves the unit off the lower figure, so that "%" appears once, after the
    // upper: "−20/+80 %".
    return term.term + " \u2212" + Plain_number(down) + "/+" +
           Format_value(term.percent, Quantity::Percent);
}

std::string Band_terms_text(const std::vector<Band_term>& terms) {
    std::string text;
    for (const auto& term : terms)
        text.append(text.empty() ? "" : ", ").append(Band_term_text(term));
    return text;
}

std::string Band_text(const Band& band, Quantity quantity) {
    auto end = [&](double value) {
        // Only a frequency reads zero as a stopped timer; an infinite value of any quantity
        // becomes "never".
        if (quantity == Quantity::Frequency && value == 0)
            return Format_value(0, quantity) + " (stops)";
        return std::isfinite(value) ? Format_value(value, quantity) : std::string("never");
    };
    return end(band.min) + " to " + end(band.max);
}

std::string Warning_subjects(const std::vector<Warning>& warnings) {
    std::string text;
    for (const auto& warning : warnings)
        text.append(text.empty() ? "" : "; ").append(warning.subject);
    return text;
}

} // namespace design
