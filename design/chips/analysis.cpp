#include "chips/analysis.h"

#include "chips/datasheet_checks.h"
#include "search/search.h"
#include "values/engineering_value.h"
#include "values/number_text.h"

#include <cmath>
#include <limits>

namespace design {

namespace {

std::vector<Band_term> Terms(const Tolerances& tolerances, const Capacitor_part& capacitor,
                             const Conditions& conditions, Timing_kind kind, double lengthens) {
    std::vector<Band_term> terms{{"resistors", tolerances.resistor}};
    for (auto& term : Capacitor_terms(capacitor, conditions, lengthens))
        terms.push_back(std::move(term));
    for (auto& term : Chip_terms(conditions, kind))
        terms.push_back(std::move(term));
    return terms;
}

std::optional<double> Battery_hours(const Conditions& conditions, double current) {
    if (!conditions.battery)
        return std::nullopt;
    return *conditions.battery * 1e-3 / current;
}

Slow_corner Corner_of(const Part_spread& spread) {
    const double capacitor = spread.capacitor_up / 100;
    return {spread.resistor / 100, [capacitor](double) {
                return capacitor;
            }};
}

// By how much, in percent, the most leakage lengthens a time the typical one gives.
double Lengthening(double typical, double most) {
    return std::isfinite(most) ? (most / typical - 1) * 100
                               : std::numeric_limits<double>::infinity();
}

// The board with the kind and rating of this design's capacitor, which its tolerance and drift
// then move in value only: a 1 µF polyester part 10 % high is no electrolytic.
Conditions For_capacitor(const Conditions& board, double c) {
    Conditions conditions = board;
    conditions.model = board.model.For_capacitor(c);
    return conditions;
}

} // namespace

Astable_analysis Analyse(const Astable_parts& parts, Circuit circuit, const Tolerances& tolerances,
                         const Conditions& board) {
    const Conditions conditions = For_capacitor(board, parts.c);
    const Timing_model& model = conditions.model;
    const Capacitor_part capacitor = Capacitor_of(parts.c, tolerances, conditions);
    const Astable_timing timing = model.Astable(parts, circuit);
    const double most_period = model.With_leakage(Leakage::Most).Astable(parts, circuit).period;
    const Part_spread spread = Spread_of(capacitor, tolerances);
    const bool may_stop = std::isfinite(timing.period) &&
                          !Runs_with_most_leakage(parts, circuit, model, Corner_of(spread));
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
    a.tolerances.capacitor = capacitor.tolerance_up;
    const double vcc = model.Supply_used().vcc;
    const bool diode = circuit == Circuit::Diode;
    const double source = diode ? vcc - model.Diode_drop() : vcc;
    const double up = 1 + tolerances.resistor / 100;
    const Leakage_room room{a.may_stop,
                            (source - vcc * 2 / 3) /
                                    ((diode ? parts.r1 : parts.r1 + parts.r2) * up) -
                                model.Chip_used().threshold_current,
                            diode ? "R1" : "R1 and R2", tolerances.resistor,
                            model.With_leakage(Leakage::Most)
                                .Leakage_current(parts.c * (1 + spread.capacitor_up / 100))};
    for (auto& warning :
         Capacitor_warnings(parts.c, capacitor, conditions, room, Timing_kind::Astable))
        a.warnings.push_back(std::move(warning));
    const double chip_spread = Chip_spread(Chip_terms(conditions, Timing_kind::Astable));
    a.bands.frequency = Widened_frequency(a.bands.frequency, chip_spread);
    a.battery_hours = Battery_hours(conditions, a.supply_current);
    return a;
}

Monostable_analysis Analyse(const Monostable_parts& parts, const Tolerances& tolerances,
                            const Conditions& board) {
    const Conditions conditions = For_capacitor(board, parts.c);
    const Timing_model& model = conditions.model;
    const Capacitor_part capacitor = Capacitor_of(parts.c, tolerances, conditions);
    const double pulse = model.Pulse(parts);
    const double most_pulse = model.With_leakage(Leakage::Most).Pulse(parts);
    const Part_spread spread = Spread_of(capacitor, tolerances);
    const bool may_stop =
        std::isfinite(pulse) && !Runs_with_most_leakage(parts, model, Corner_of(spread));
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
    const double vcc = model.Supply_used().vcc;
    const Leakage_room room{m.may_stop,
                            vcc / 3 / (parts.r1 * (1 + tolerances.resistor / 100)) -
                                model.Chip_used().threshold_current,
                            "R1", tolerances.resistor,
                            model.With_leakage(Leakage::Most)
                                .Leakage_current(parts.c * (1 + spread.capacitor_up / 100))};
    for (auto& warning :
         Capacitor_warnings(parts.c, capacitor, conditions, room, Timing_kind::Monostable))
        m.warnings.push_back(std::move(warning));
    const double chip_spread = Chip_spread(Chip_terms(conditions, Timing_kind::Monostable));
    m.pulse_band = Widened_time(m.pulse_band, chip_spread);
    m.battery_hours = Battery_hours(conditions, m.supply_current);
    return m;
}

std::string Hours_text(double hours) {
    std::string text = Format_value(hours, Quantity::Percent);
    return text.substr(0, text.size() - 1) + "h";
}

std::string Band_term_text(const Band_term& term) {
    const double down = term.percent_down.value_or(term.percent);
    if (!std::isfinite(term.percent))
        return term.term + ", may never end";
    if (down == term.percent)
        return term.term + " \u00B1" + Format_value(term.percent, Quantity::Percent);
    if (down == 0)
        return term.term + " +" + Format_value(term.percent, Quantity::Percent);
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
