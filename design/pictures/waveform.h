#pragma once

#include "chips/timer_circuit.h"

#include <optional>
#include <vector>

namespace design {

// The timer's signals over time, as the timing diagram draws them and its tests check them:
// voltages are fractions of the supply, times in seconds.
struct Output_level {
    double start = 0, end = 0;
    bool high = false;
};

// The capacitor's voltage over one stretch, an exponential from `from` toward `toward` with time
// constant `tau`: v(t) = toward + (from - toward) · exp(-(t - start) / tau). A tau of 0 is a jump.
struct Capacitor_stretch {
    double start = 0, end = 0;
    double from = 0, toward = 0, tau = 0;
};

struct Waveform {
    double duration = 0;
    std::vector<Output_level> output;
    std::vector<Capacitor_stretch> capacitor;
    double lower_threshold = 1.0 / 3; // the trigger comparator's
    double upper_threshold = 2.0 / 3; // the threshold comparator's
    double high_time = 0, low_time = 0;
    std::optional<double> trigger; // the monostable's trigger pulse, when it starts
};

double Voltage_at(const Capacitor_stretch& stretch, double time);
// Whether the timer runs: parts that stop it (a capacitor that never reaches a threshold) give
// infinite times and no waveform to draw.
bool Waveform_runs(const Waveform& wave);
// The time axis' tick step: 1, 2 or 5 times a power of ten, giving about `wanted` ticks.
double Tick_step(double duration, int wanted);

// Two periods of the running astable, starting as the output goes high with the capacitor at a
// third of the supply: it charges to two thirds while high, then discharges to a third.
Waveform Astable_waveform(const Astable_timing& timing);
// One pulse: idle low, triggered a little after the start, the capacitor charging from zero to
// two thirds during the pulse and emptied at its end.
Waveform Monostable_waveform(double pulse);

} // namespace design
