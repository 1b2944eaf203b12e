/*
 * Models the timer's signals as lists of stretches that follow one another in time, for a diagram
 * to sample. The two builders work backwards from known times: they choose each time constant so
 * that the curve meets its threshold exactly when the output switches. Waveform_runs must hold
 * before the times are used for scaling.
 */
#include "pictures/waveform.h"

#include <cmath>

namespace design {

double Voltage_at(const Capacitor_stretch& stretch, double time) {
    // A jump has no slope to evaluate: it holds `from` until its end and gives `toward` from there
    // on, which also avoids dividing by zero.
    if (stretch.tau <= 0)
        return time < stretch.end ? stretch.from : stretch.toward;
    return stretch.toward +
           (stretch.from - stretch.toward) * std::exp(-(time - stretch.start) / stretch.tau);
}

bool Waveform_runs(const Waveform& wave) {
    return std::isfinite(wave.duration) && wave.duration > 0 && std::isfinite(wave.high_time) &&
           std::isfinite(wave.low_time);
}

double Tick_step(double duration, int wanted) {
    // Rounds the step up, so there are no more steps than wanted: 7 ms over 5 gives 1.4 ms, and
    // the step becomes 2 ms.
    const double rough = duration / wanted;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (double factor : {1.0, 2.0, 5.0})
        if (factor * power >= rough)
            return factor * power;
    return 10 * power;
}

Waveform Astable_waveform(const Astable_timing& timing) {
    Waveform wave;
    wave.high_time = timing.high;
    wave.low_time = timing.low;
    wave.duration = 2 * timing.period;
    // Between a third and two thirds, toward the supply or toward ground, the voltage takes
    // tau · ln 2 either way, so each tau follows from the time it spans.
    const double tau_high = timing.high / std::log(2.0);
    const double tau_low = timing.low / std::log(2.0);
    for (int period = 0; period < 2; ++period) {
        const double start = period * timing.period, middle = start + timing.high;
        const double end = start + timing.period;
        wave.output.push_back({start, middle, true});
        wave.output.push_back({middle, end, false});
        wave.capacitor.push_back({start, middle, wave.lower_threshold, 1, tau_high});
        wave.capacitor.push_back({middle, end, wave.upper_threshold, 0, tau_low});
    }
    return wave;
}

Waveform Monostable_waveform(double pulse) {
    Waveform wave;
    const double trigger = pulse / 5;
    const double end = trigger + pulse;
    wave.trigger = trigger;
    wave.high_time = pulse;
    wave.duration = end + pulse / 2;
    wave.output = {{0, trigger, false}, {trigger, end, true}, {end, wave.duration, false}};
    // From zero toward the supply, two thirds is reached after tau · ln 3.
    const double tau = pulse / std::log(3.0);
    // The third stretch has no length: it is the vertical drop from two thirds to zero when the
    // pulse ends.
    wave.capacitor = {{0, trigger, 0, 0, 0},
                      {trigger, end, 0, 1, tau},
                      {end, end, wave.upper_threshold, 0, 0},
                      {end, wave.duration, 0, 0, 0}};
    return wave;
}

} // namespace design
