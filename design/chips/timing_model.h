#pragma once

#include "capacitors/capacitor_choice.h"
#include "chips/chip.h"
#include "chips/timer_circuit.h"
#include "request/defaults.h"

#include <optional>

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

// How much of the capacitor's leakage the model takes: none, its kind's typical, or the most its
// data sheet allows.
enum class Leakage { None, Typical, Most };

// What a chip on a supply makes of the timing parts, worked out from the circuit: the capacitor
// between the levels of the internal divider, charged through the timing resistors (and the
// diode with its drop) toward Vcc less what the threshold pin and the capacitor's own leakage
// draw, discharged through R2 and the discharge transistor's on-resistance toward the pin's own
// voltage, each transition late by the chip's delay. Leakage is taken as a steady current, what
// the capacitor lets through at the upper threshold. The ideal chip gives the textbook formulas
// instead, exactly, whatever the capacitor.
class Timing_model {
public:
    Timing_model() = default; // the ideal chip
    Timing_model(const Chip& chip, Supply supply, Capacitor_choice capacitors = {},
                 Leakage leakage = Leakage::Typical);

    const Chip& Chip_used() const { return *chip_; }
    const Supply& Supply_used() const { return supply_; }
    const Capacitor_choice& Capacitors() const { return capacitors_; }
    Leakage Leakage_taken() const { return leakage_; }
    // The same chip and parts with another share of the leakage.
    Timing_model With_leakage(Leakage leakage) const;
    // What a capacitor of this value draws in the model, in amperes.
    double Leakage_current(double c) const;
    // What the threshold pin and the capacitor draw together from the timing network.
    double Drawn_current(double c) const { return threshold_current_ + Leakage_current(c); }
    bool Ideal() const { return chip_->ideal; }
    // The diode's drop as the model takes it: none on the ideal chip, whose diode is ideal too.
    double Diode_drop() const { return Ideal() ? 0 : supply_.diode_drop; }

    // A chip that never reaches the upper threshold gives a frequency of 0 and infinite times.
    Astable_timing Astable(const Astable_parts& parts, Circuit circuit) const;
    double Pulse(const Monostable_parts& parts) const;
    Astable_swing Swing(const Astable_parts& parts, Circuit circuit) const;

    // Whether an astable's capacitor falls back to the lower threshold: an R1 of a few times the
    // discharge transistor's on-resistance holds the pin above it. C changes it only through its
    // leakage, which helps the fall.
    bool Discharges(double r1, double r2, double c, Circuit circuit) const;
    // Whether an astable's capacitor reaches the upper threshold: its high time is finite. A
    // larger R1 or R2 only lowers what it charges toward.
    bool Charges(const Astable_parts& parts, Circuit circuit) const;

    // Why a monostable's pulse never ends: an R1 so small that the discharge pin holds the
    // resting capacitor past the threshold, whatever C; or so large that what the threshold pin
    // and the capacitor draw keeps it below (the capacitor's share depends on C). Past the first,
    // the pulse rises with R1 up to the second.
    enum class Endless_pulse { No, Rests_past_threshold, Threshold_current, Leakage };
    Endless_pulse Pulse_fault(double r1, double c = 0) const;

    // The same chip with the kind and rating of the capacitor of value `c` whatever the value,
    // so that a part's tolerance moves its value but never its kind.
    Timing_model For_capacitor(double c) const;

    // The same chip with a threshold pin that draws nothing: how much the pin moves the timing.
    Timing_model Without_threshold_current() const;

    // A corner of the board's tolerances: the same chip on a supply of `vcc`, its threshold pin
    // and the capacitor marked `c` each drawing `share` (0 to 1) of the most their data sheets
    // allow. The capacitor's leakage stays that of its marked value, whatever its actual one: a
    // data sheet's limit is of the marked value.
    Timing_model At_corner(double vcc, double share, double c) const;

    // The average current from the supply, chip and timing network: over one period of the
    // astable; while the monostable waits for its trigger.
    double Supply_current(const Astable_parts& parts, Circuit circuit) const;
    double Supply_current(const Monostable_parts& parts) const;

private:
    struct Cycle;
    struct Paths;
    Paths Paths_of(const Astable_parts& parts, Circuit circuit) const;
    Cycle Run(const Astable_parts& parts, Circuit circuit) const;

    const Chip* chip_ = &Ideal_chip();
    Supply supply_;
    double threshold_current_ = 0;
    Capacitor_choice capacitors_;
    Leakage leakage_ = Leakage::Typical;
    std::optional<double> leakage_current_; // A, at a corner: whatever the capacitor's value
};

} // namespace design
