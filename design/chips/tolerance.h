#pragma once

#include "chips/timer_circuit.h"
#include "chips/timing_model.h"

namespace design {

#include <optional>

// How far each part may be off its value, in percent, as a request gives it: without a
// capacitor's, each capacitor's kind's own applies.
struct Tolerances {
    double resistor = 5;
    std::optional<double> capacitor = 10;
};

// How far one design's parts may be off their values, in percent: the capacitor below and above,
// as a kind may be lopsided (Y5V: −20 % to +80 %) and drifts over temperature.
struct Part_spread {
    double resistor = 5;
    double capacitor_down = 10, capacitor_up = 10;
};
inline Part_spread Spread_of(const Tolerances& t) {
    return {t.resistor, t.capacitor.value_or(10), t.capacitor.value_or(10)};
}

struct Band {
    double min = 0;
    double max = 0;
};

// The worst-case bands when every resistor may be off by its tolerance and the capacitor by its
// own, as the model times them, with none of the capacitor's leakage and with the most. Each
// result moves one way with each part, so the extremes lie at corners. A timer the most leakage
// stops gives a frequency band from 0, a pulse band to infinity.
struct Astable_bands {
    Band frequency; // Hz
    Band duty;      // percent
};
Astable_bands Worst_case(const Astable_parts& parts, Circuit circuit, const Part_spread& spread,
                         const Timing_model& model = {});
Band Worst_case(const Monostable_parts& parts, const Part_spread& spread,
                const Timing_model& model = {});
inline Astable_bands Worst_case(const Astable_parts& parts, Circuit circuit,
                                const Tolerances& tolerances, const Timing_model& model = {}) {
    return Worst_case(parts, circuit, Spread_of(tolerances), model);
}
inline Band Worst_case(const Monostable_parts& parts, const Tolerances& tolerances,
                       const Timing_model& model = {}) {
    return Worst_case(parts, Spread_of(tolerances), model);
}

// A band widened by the chip's errors of the timing interval, `spread` as a fraction: a longer
// interval lowers the frequency.
Band Widened_frequency(const Band& band, double spread);
Band Widened_time(const Band& band, double spread);

} // namespace design
