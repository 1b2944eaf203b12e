#pragma once

#include "chips/chip.h"
#include "chips/timer_circuit.h"
#include "request/defaults.h"

namespace design {

// The supply the chip runs from, and the forward drop of the diode across R2.
struct Supply {
    double vcc = Default_vcc;               // V
    double diode_drop = Default_diode_drop; // V, the diode circuit only
};

// The capacitor over one period of the running astable, in volts: it rises from `bottom` to the
// upper threshold and goes on for the chip's delay to `top`, then falls to the lower threshold
// and on for the delay to `bottom`.
struct Astable_swing {
    double bottom = 0, top = 0;
    double lower_threshold = 0, upper_threshold = 0;
};

// What a chip on a supply makes of the timing parts, worked out from the circuit: the capacitor
// between the levels of the internal divider, charged through the timing resistors (and the
// diode with its drop) toward Vcc less what the threshold pin draws, discharged through R2 and
// the discharge transistor's on-resistance toward the pin's own voltage, each transition late by
// the chip's delay. The ideal chip gives the textbook formulas instead, exactly.
class Timing_model {
public:
    Timing_model() = default; // the ideal chip
    Timing_model(const Chip& chip, Supply supply);

    const Chip& Chip_used() const { return *chip_; }
    const Supply& Supply_used() const { return supply_; }
    bool Ideal() const { return chip_->ideal; }
    // The diode's drop as the model takes it: none on the ideal chip, whose diode is ideal too.
    double Diode_drop() const { return Ideal() ? 0 : supply_.diode_drop; }

    // A chip that never reaches the upper threshold gives a frequency of 0 and infinite times.
    Astable_timing Astable(const Astable_parts& parts, Circuit circuit) const;
    double Pulse(const Monostable_parts& parts) const;
    Astable_swing Swing(const Astable_parts& parts, Circuit circuit) const;

    // Whether an astable's capacitor falls back to the lower threshold, which no C changes: an
    // R1 of a few times the discharge transistor's on-resistance holds the pin above it.
    bool Discharges(double r1, double r2, Circuit circuit) const;

    // Why a monostable's pulse never ends, whatever C: an R1 so small that the discharge pin holds
    // the resting capacitor past the threshold, or so large that the threshold pin's current
    // keeps it below. Past the first, the pulse rises with R1 up to the second.
    enum class Endless_pulse { No, Rests_past_threshold, Threshold_current };
    Endless_pulse Pulse_fault(double r1) const;

    // The same chip with a threshold pin that draws nothing: how much the pin moves the timing.
    Timing_model Without_threshold_current() const;

    // The average current from the supply, chip and timing network: over one period of the
    // astable; while the monostable waits for its trigger.
    double Supply_current(const Astable_parts& parts, Circuit circuit) const;
    double Supply_current(const Monostable_parts& parts) const;

private:
    struct Cycle;
    Cycle Run(const Astable_parts& parts, Circuit circuit) const;

    const Chip* chip_ = &Ideal_chip();
    Supply supply_;
    double threshold_current_ = 0;
};

} // namespace design
