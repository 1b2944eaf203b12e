#include "chips/analysis.h"

#include "chips/datasheet_checks.h"
#include "values/engineering_value.h"

namespace design {

namespace {

std::vector<Band_term> Terms(const Tolerances& tolerances, const Conditions& conditions,
                             Timing_kind kind) {
    std::vector<Band_term> terms{{"resistors", tolerances.resistor},
                                 {"capacitor", tolerances.capacitor}};
    for (auto& term : Chip_terms(conditions, kind))
        terms.push_back(std::move(term));
    return terms;
}

std::optional<double> Battery_hours(const Conditions& conditions, double current) {
    if (!conditions.battery)
        return std::nullopt;
    return *conditions.battery * 1e-3 / current;
}

} // namespace

Astable_analysis Analyse(const Astable_parts& parts, Circuit circuit, const Tolerances& tolerances,
                         const Conditions& conditions) {
    const Timing_model& model = conditions.model;
    Astable_analysis a{parts,
                       circuit,
                       model.Astable(parts, circuit),
                       tolerances,
                       Worst_case(parts, circuit, tolerances, model),
                       Coarsest_series(parts.r1),
                       Coarsest_series(parts.r2),
                       Coarsest_series(parts.c),
                       Datasheet_warnings(parts, circuit, model),
                       Terms(tolerances, conditions, Timing_kind::Astable),
                       model.Supply_current(parts, circuit),
                       std::nullopt,
                       conditions};
    const double spread = Chip_spread(Chip_terms(conditions, Timing_kind::Astable));
    a.bands.frequency = Widened_frequency(a.bands.frequency, spread);
    a.battery_hours = Battery_hours(conditions, a.supply_current);
    return a;
}

Monostable_analysis Analyse(const Monostable_parts& parts, const Tolerances& tolerances,
                            const Conditions& conditions) {
    const Timing_model& model = conditions.model;
    Monostable_analysis m{parts,
                          model.Pulse(parts),
                          tolerances,
                          Worst_case(parts, tolerances, model),
                          Coarsest_series(parts.r1),
                          Coarsest_series(parts.c),
                          Datasheet_warnings(parts, model),
                          Terms(tolerances, conditions, Timing_kind::Monostable),
                          model.Supply_current(parts),
                          std::nullopt,
                          conditions};
    const double spread = Chip_spread(Chip_terms(conditions, Timing_kind::Monostable));
    m.pulse_band = Widened_time(m.pulse_band, spread);
    m.battery_hours = Battery_hours(conditions, m.supply_current);
    return m;
}

std::string Hours_text(double hours) {
    std::string text = Format_value(hours, Quantity::Percent);
    return text.substr(0, text.size() - 1) + "h";
}

std::string Band_terms_text(const std::vector<Band_term>& terms) {
    std::string text;
    for (const auto& term : terms)
        text.append(text.empty() ? "" : ", ")
            .append(term.term + " \u00B1" + Format_value(term.percent, Quantity::Percent));
    return text;
}

std::string Band_text(const Band& band, Quantity quantity) {
    return Format_value(band.min, quantity) + " to " + Format_value(band.max, quantity);
}

std::string Warning_subjects(const std::vector<Warning>& warnings) {
    std::string text;
    for (const auto& warning : warnings)
        text.append(text.empty() ? "" : "; ").append(warning.subject);
    return text;
}

} // namespace design
