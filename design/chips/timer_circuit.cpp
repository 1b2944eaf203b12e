#include "chips/timer_circuit.h"

namespace design {
namespace {

// The resistance the capacitor charges and discharges through, in all, over one period.
double Period_resistance(const Astable_parts& parts, Circuit circuit) {
    return circuit == Circuit::Standard ? parts.r1 + 2 * parts.r2 : parts.r1 + parts.r2;
}

// The part of it that charges the capacitor, while the output is high.
double High_resistance(const Astable_parts& parts, Circuit circuit) {
    return circuit == Circuit::Standard ? parts.r1 + parts.r2 : parts.r1;
}

} // namespace

double Frequency(const Astable_parts& parts, Circuit circuit) {
    return Astable_constant / (Period_resistance(parts, circuit) * parts.c);
}

double Duty(const Astable_parts& parts, Circuit circuit) {
    return High_resistance(parts, circuit) / Period_resistance(parts, circuit) * 100;
}

Astable_timing Astable(const Astable_parts& parts, Circuit circuit) {
    Astable_timing timing;
    timing.frequency = Frequency(parts, circuit);
    timing.duty = Duty(parts, circuit);
    timing.period = 1 / timing.frequency;
    timing.high = timing.duty / 100 * timing.period;
    timing.low = timing.period - timing.high;
    return timing;
}

double Pulse(const Monostable_parts& parts) {
    return Monostable_constant * parts.r1 * parts.c;
}

} // namespace design
