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

Astable_bands Worst_case(const Astable_parts& parts, Circuit circuit, const Part_spread& t,
                         const Timing_model& model) {
    const double r1_low = Low(parts.r1, t.resistor), r1_high = High(parts.r1, t.resistor);
    const double r2_low = Low(parts.r2, t.resistor), r2_high = High(parts.r2, t.resistor);
    const double c_low = Low(parts.c, t.capacitor_down), c_high = High(parts.c, t.capacitor_up);
    // Frequency falls as any part grows; duty grows with R1 and falls with R2, in both circuits,
    // and with leakage, which slows the charge and speeds the fall. Leakage moves the frequency
    // either way: both ends are tried.
    const Timing_model none = model.With_leakage(Leakage::None);
    const Timing_model most = model.With_leakage(Leakage::Most);
    const Astable_parts slow{r1_high, r2_high, c_high}, fast{r1_low, r2_low, c_low};
    return {{std::min(none.Astable(slow, circuit).frequency, most.Astable(slow, circuit).frequency),
             std::max(none.Astable(fast, circuit).frequency, most.Astable(fast, circuit).frequency)},
            {none.Astable({r1_low, r2_high, parts.c}, circuit).duty,
             most.Astable({r1_high, r2_low, parts.c}, circuit).duty}};
}

Band Worst_case(const Monostable_parts& parts, const Part_spread& t, const Timing_model& model) {
    return {model.With_leakage(Leakage::None)
                .Pulse({Low(parts.r1, t.resistor), Low(parts.c, t.capacitor_down)}),
            model.With_leakage(Leakage::Most)
                .Pulse({High(parts.r1, t.resistor), High(parts.c, t.capacitor_up)})};
}

Band Widened_frequency(const Band& band, double spread) {
    return {band.min / (1 + spread),
            spread < 1 ? band.max / (1 - spread) : std::numeric_limits<double>::infinity()};
}

Band Widened_time(const Band& band, double spread) {
    return {band.min * std::max(0.0, 1 - spread), band.max * (1 + spread)};
}

} // namespace design
