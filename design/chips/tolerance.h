#pragma once

#include "chips/timer_circuit.h"
#include "chips/timing_model.h"

#include <optional>

namespace design {

// How far each part may be off its value, in percent, as a request gives it: without a
// capacitor's, each capacitor's kind's own applies.
struct Tolerances {
    double resistor = 5;
    std::optional<double> capacitor = 10;
};

// The box of boards one design may become, in percent: each resistor anywhere within its
// tolerance, the capacitor within its own below and above (a kind may be lopsided, Y5V −20 % to
// +80 %, and drifts over temperature), the supply within its own; and everywhere in it the
// threshold pin and the capacitor drawing anything from nothing to the most their data sheets
// allow. The ideal chip's textbook formulas see the parts alone.
struct Part_spread {
    double resistor = 5;
    double capacitor_down = 10, capacitor_up = 10;
    double supply = 0;
};
inline Part_spread Spread_of(const Tolerances& t) {
    return {t.resistor, t.capacitor.value_or(10), t.capacitor.value_or(10)};
}

struct Band {
    double min = 0;
    double max = 0;
};

// Whether the timer runs on every board of the box: the astable oscillates, the one-shot's pulse
// ends. Each stops only where a current wins over the network, which grows toward one end of
// every term, so the box's corners decide.
bool Runs_throughout(const Astable_parts& parts, Circuit circuit, const Timing_model& model,
                     const Part_spread& spread);
bool Ends_throughout(const Monostable_parts& parts, const Timing_model& model,
                     const Part_spread& spread);
// Whether the astable's capacitor falls to the lower threshold on every board of the box: an R1
// of a few times the discharge transistor's on-resistance holds the pin above it, the more so the
// less current is drawn.
bool Discharges_throughout(const Astable_parts& parts, Circuit circuit, const Timing_model& model,
                           const Part_spread& spread);

// The worst-case bands: the least and the most of each figure over the box, the nominal design
// among them. The parts and the supply are taken at their corners, and the current drawn along
// its whole range, where the frequency may turn (leakage slows the charge and speeds the fall).
// A timer that stops somewhere in the box gives a frequency band from 0, a pulse band to
// infinity, and a duty band to 100 % where it stops high, from 0 % where it stops low: the duty
// tends there as the board nears the stop.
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

// The same chip at the slow corner of the box, where the capacitor charges least readily: every
// part at its largest, the supply at its lowest, the most current drawn; and the parts there.
struct Slow_corner {
    Timing_model model;
    double r1 = 0, r2 = 0, c = 0;
};
Slow_corner Slow_corner_of(double r1, double r2, double c, const Timing_model& model,
                           const Part_spread& spread);

// A band widened by the chip's errors of the timing interval, `spread` as a fraction: a longer
// interval lowers the frequency.
Band Widened_frequency(const Band& band, double spread);
Band Widened_time(const Band& band, double spread);

} // namespace design
