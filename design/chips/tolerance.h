#pragma once

#include "chips/timer_circuit.h"
#include "chips/timing_model.h"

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

// The worst-case bands when every resistor may be off by its tolerance and the capacitor by its
// own, as the model times them. Each result moves one way with each part, so the extremes lie at
// corners.
struct Astable_bands {
    Band frequency; // Hz
    Band duty;      // percent
};
Astable_bands Worst_case(const Astable_parts& parts, Circuit circuit, const Tolerances& tolerances,
                         const Timing_model& model = {});
Band Worst_case(const Monostable_parts& parts, const Tolerances& tolerances,
                const Timing_model& model = {});

// A band widened by the chip's errors of the timing interval, `spread` as a fraction: a longer
// interval lowers the frequency.
Band Widened_frequency(const Band& band, double spread);
Band Widened_time(const Band& band, double spread);

} // namespace design
