/*
 * Bounds the textbook frequency, duty and pulse over the part tolerances by evaluating each
 * formula only at its extreme corners.
 */
#include "tolerance.h"

namespace design {
namespace {

// Tolerances are in percent: 1000 at 5 gives 950 here, 1050 from High.
double Low(double value, double percent) {
    return value * (1 - percent / 100);
}
double High(double value, double percent) {
    return value * (1 + percent / 100);
}

} // namespace

// Duty is extreme when the resistors err in opposite directions; C cancels out of it, so it stays
// nominal there.
Astable_bands Worst_case(const Astable_parts& parts, Circuit circuit, const Tolerances& t) {
    const double r1_low = Low(parts.r1, t.resistor), r1_high = High(parts.r1, t.resistor);
    const double r2_low = Low(parts.r2, t.resistor), r2_high = High(parts.r2, t.resistor);
    const double c_low = Low(parts.c, t.capacitor), c_high = High(parts.c, t.capacitor);
    // Frequency falls as any part grows; duty grows with R1 and falls with R2, in both circuits.
    return {{Frequency({r1_high, r2_high, c_high}, circuit),
             Frequency({r1_low, r2_low, c_low}, circuit)},
            {Duty({r1_low, r2_high, parts.c}, circuit), Duty({r1_high, r2_low, parts.c}, circuit)}};
}

// The pulse is proportional to R1·C, so errors compound: 5 % and 10 % give 0.855 to 1.155 times
// nominal.
Band Worst_case(const Monostable_parts& parts, const Tolerances& t) {
    return {Pulse({Low(parts.r1, t.resistor), Low(parts.c, t.capacitor)}),
            Pulse({High(parts.r1, t.resistor), High(parts.c, t.capacitor)})};
}

} // namespace design
