/*
 * Turns the chip's data sheet errors, the supply's tolerance and the temperature range into
 * percentage terms for the bands, adds them up, and names the conditions in text.
 */
#include "chips/conditions.h"

#include "values/engineering_value.h"
#include "values/number_text.h"

#include <algorithm>
#include <cmath>

namespace design {

std::vector<Band_term> Chip_terms(const Conditions& conditions, Timing_kind kind) {
    const Chip& chip = conditions.model.Chip_used();
    const auto& errors = kind == Timing_kind::Astable ? chip.astable : chip.monostable;
    const double vcc = conditions.model.Supply_used().vcc;
    // In volts to either side: 5 V ±10 % swings 0.5 V, which at 0.3 % per volt adds 0.15 %.
    const double swing = vcc * conditions.vcc_tolerance / 100;
    // The farther end from 25 °C counts: 0 to 70 °C gives 45 degrees, and 150 ppm/°C over them,
    // divided by 1e4, is 0.675 %.
    const double degrees = std::max(std::abs(conditions.temperature_min - 25),
                                    std::abs(conditions.temperature_max - 25));
    std::vector<Band_term> terms;
    auto add = [&](std::string term, double percent) {
        // Zero errors leave no term, so the ideal chip yields an empty list.
        if (percent > 0)
            terms.push_back({std::move(term), percent});
    };
    add(std::string(chip.name) + " initial error", errors.initial);
    add("supply " + Format_value(vcc - swing, Quantity::Voltage) + " to " +
            Format_value(vcc + swing, Quantity::Voltage),
        errors.supply * swing);
    add("temperature " + Plain_number(conditions.temperature_min) + " to " +
            Plain_number(conditions.temperature_max) + " \u00B0C",
        errors.temperature * degrees / 1e4);
    return terms;
}

// A plain sum, as if all errors fell the same way: 2.25, 0.15 and 0.675 % give the fraction
// 0.03075.
double Chip_spread(const std::vector<Band_term>& terms) {
    double sum = 0;
    for (const auto& term : terms)
        sum += term.percent;
    return sum / 100;
}

std::string Conditions_text(const Conditions& conditions) {
    const Chip& chip = conditions.model.Chip_used();
    return (chip.ideal ? std::string("ideal chip") : std::string(chip.name)) + " at " +
           Format_value(conditions.model.Supply_used().vcc, Quantity::Voltage);
}

} // namespace design
