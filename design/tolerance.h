#pragma once

#include "timer_circuit.h"

namespace design {

// How far each part may be off its value, in percent.
struct Tolerances {
    double resistor = 5;
    double capacitor = 10;
};

struct Band {
    double min = 0;
    double max = 0;
};

// The exact worst-case bands when every resistor may be off by its tolerance and the capacitor by
// its own. Each formula is monotonic in each part, so the extremes lie at corners.
struct Astable_bands {
    Band frequency; // Hz
    Band duty;      // percent
};
Astable_bands Worst_case(const Astable_parts& parts, Circuit circuit, const Tolerances& tolerances);
Band Worst_case(const Monostable_parts& parts, const Tolerances& tolerances);

} // namespace design
