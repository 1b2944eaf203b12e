#include "chips/tolerance.h"

#include <algorithm>
#include <limits>

namespace design {
namespace {

double Low(double value, double percent) {
    return value * (1 - percent / 100);
}
double High(double value, double percent) {
    return value * (1 + percent / 100);
}

} // namespace

Astable_bands Worst_case(const Astable_parts& parts, Circuit circuit, const Tolerances& t,
                         const Timing_model& model) {
    const double r1_low = Low(parts.r1, t.resistor), r1_high = High(parts.r1, t.resistor);
    const double r2_low = Low(parts.r2, t.resistor), r2_high = High(parts.r2, t.resistor);
    const double c_low = Low(parts.c, t.capacitor), c_high = High(parts.c, t.capacitor);
    // Frequency falls as any part grows; duty grows with R1 and falls with R2, in both circuits.
    return {{model.Astable({r1_high, r2_high, c_high}, circuit).frequency,
             model.Astable({r1_low, r2_low, c_low}, circuit).frequency},
            {model.Astable({r1_low, r2_high, parts.c}, circuit).duty,
             model.Astable({r1_high, r2_low, parts.c}, circuit).duty}};
}

Band Worst_case(const Monostable_parts& parts, const Tolerances& t, const Timing_model& model) {
    return {model.Pulse({Low(parts.r1, t.resistor), Low(parts.c, t.capacitor)}),
            model.Pulse({High(parts.r1, t.resistor), High(parts.c, t.capacitor)})};
}

Band Widened_frequency(const Band& band, double spread) {
    return {band.min / (1 + spread),
            spread < 1 ? band.max / (1 - spread) : std::numeric_limits<double>::infinity()};
}

Band Widened_time(const Band& band, double spread) {
    return {band.min * std::max(0.0, 1 - spread), band.max * (1 + spread)};
}

} // namespace design
