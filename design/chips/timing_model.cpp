#include "chips/timing_model.h"

#include <cmath>
#include <limits>

namespace design {
namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();

// The capacitor's voltage heading for `target` with time constant `tau`.
struct Exponential {
    double target = 0, tau = 0;

    // Whether v1 is ever reached from v0, without the logarithm Time takes: that of a finite
    // ratio of at least 1 is finite.
    bool Reaches(double v0, double v1) const {
        const double from = target - v0, to = target - v1;
        return from == to ||
               (to != 0 && from / to >= 1 && std::isfinite(from / to) && std::isfinite(tau));
    }
    // How long it takes from v0 to v1; infinite when v1 is never reached.
    double Time(double v0, double v1) const {
        if (!Reaches(v0, v1))
            return Infinity;
        const double from = target - v0, to = target - v1;
        return from == to ? 0 : tau * std::log(from / to);
    }
    double After(double v0, double time) const {
        return target + (v0 - target) * Decay(time / tau);
    }
    // e^-x; for the short delays against long time constants the program mostly sees, its
    // series, which is exact to the last bit there and much quicker than the library's exp.
    static double Decay(double x) {
        if (x < 1e-3)
            return 1 - x * (1 - x / 2 * (1 - x / 3 * (1 - x / 4)));
        return std::exp(-x);
    }
};

// The charging of the diode circuit: below `level` the diode conducts and the capacitor charges
// through R1 alone; above it R2 carries the current with less than the diode's drop across it,
// and the capacitor charges through R1 + R2. The standard circuit is the second part alone.
struct Charging {
    Exponential through_diode, through_r2;
    double level = -Infinity;

    double Time(double v0, double v1) const {
        if (v0 >= level)
            return through_r2.Time(v0, v1);
        if (v1 <= level)
            return through_diode.Time(v0, v1);
        return through_diode.Time(v0, level) + through_r2.Time(level, v1);
    }
    bool Reaches(double v0, double v1) const {
        if (v0 >= level)
            return through_r2.Reaches(v0, v1);
        if (v1 <= level)
            return through_diode.Reaches(v0, v1);
        return through_diode.Reaches(v0, level) && through_r2.Reaches(level, v1);
    }
    double After(double v0, double time) const {
        if (v0 >= level)
            return through_r2.After(v0, time);
        const double to_level = through_diode.Time(v0, level);
        if (time <= to_level)
            return through_diode.After(v0, time);
        return through_r2.After(level, time - to_level);
    }
};

} // namespace

struct Timing_model::Cycle {
    Astable_timing timing;
    Astable_swing swing;
};

// The astable's two paths and its thresholds; the capacitor turns the chip's delay past them.
struct Timing_model::Paths {
    Exponential discharge;
    Charging charge;
    double upper = 0, lower = 0;
};

Timing_model::Timing_model(const Chip& chip, Supply supply, Capacitor_choice capacitors,
                           Leakage leakage)
    : chip_(&chip), supply_(supply), threshold_current_(chip.threshold_current),
      capacitors_(capacitors), leakage_(leakage) {}

Timing_model Timing_model::With_leakage(Leakage leakage) const {
    Timing_model model = *this;
    model.leakage_ = leakage;
    model.leakage_current_.reset();
    return model;
}

Timing_model Timing_model::For_capacitor(double c) const {
    Timing_model model = *this;
    model.capacitors_ = {&capacitors_.Kind_of(c), capacitors_.Rating_of(c)};
    return model;
}

double Timing_model::Leakage_current(double c) const {
    if (leakage_current_)
        return *leakage_current_;
    if (leakage_ == Leakage::None)
        return 0;
    // Per value, as parts on hand may each name their kind; the ideal one lets nothing through.
    const Capacitor_kind& kind = capacitors_.Kind_of(c);
    if (kind.ideal)
        return 0;
    const double volts = supply_.vcc * 2 / 3;
    const double rating = capacitors_.Rating_of(c);
    return leakage_ == Leakage::Most ? Most_leakage(kind, c, rating, volts)
                                     : Typical_leakage(kind, c, rating, volts);
}

Timing_model Timing_model::Without_threshold_current() const {
    Timing_model model = *this;
    model.threshold_current_ = 0;
    return model;
}

Timing_model Timing_model::At_corner(double vcc, double share, double c) const {
    Timing_model model = For_capacitor(c).With_leakage(Leakage::Most);
    model.supply_.vcc = vcc;
    model.threshold_current_ = share * chip_->threshold_current_most;
    model.leakage_current_ = share * model.Leakage_current(c);
    return model;
}

Timing_model::Paths Timing_model::Paths_of(const Astable_parts& parts, Circuit circuit) const {
    const double vcc = supply_.vcc, c = parts.c, current = Drawn_current(c);
    const double on = chip_->discharge_resistance;
    const double upper = vcc * 2 / 3, lower = vcc / 3;

    // While discharging, R1 feeds the discharge pin too, lifting it above ground.
    const double pin_resistance = on * parts.r1 / (on + parts.r1);
    const double pin = vcc * on / (on + parts.r1);
    const double discharge_resistance = parts.r2 + pin_resistance;
    const Exponential discharge{pin - current * discharge_resistance, c * discharge_resistance};

    const double both = parts.r1 + parts.r2;
    Charging charge;
    charge.through_r2 = {vcc - current * both, c * both};
    if (circuit == Circuit::Diode) {
        const double drop = supply_.diode_drop;
        charge.through_diode = {vcc - drop - current * parts.r1, c * parts.r1};
        charge.level = vcc - drop * both / parts.r2;
        // What the threshold pin and the capacitor draw, through R2 alone, would take more than
        // the diode's drop across it: the diode conducts all the way, and the capacitor charges
        // through R1 toward below the level where it would turn off.
        if (charge.through_diode.target <= charge.level)
            charge.level = Infinity;
    }

    return {discharge, charge, upper, lower};
}

Timing_model::Cycle Timing_model::Run(const Astable_parts& parts, Circuit circuit) const {
    const auto [discharge, charge, upper, lower] = Paths_of(parts, circuit);
    const double delay = chip_->delay;
    Cycle cycle;
    cycle.swing = {discharge.After(lower, delay), charge.After(upper, delay), lower, upper};
    auto& t = cycle.timing;
    t.high = charge.Time(cycle.swing.bottom, upper) + delay;
    t.low = discharge.Time(cycle.swing.top, lower) + delay;
    t.period = t.high + t.low;
    t.frequency = std::isfinite(t.period) ? 1 / t.period : 0;
    // A timer that stops stays where it stops. From power-up the capacitor charges from empty:
    // one that never reaches the upper threshold stays high; one that does and never falls to
    // the lower one stays low, whatever the cycle's own figures say.
    if (!std::isfinite(charge.Time(0, upper)))
        t.duty = 100;
    else if (!std::isfinite(t.low))
        t.duty = 0;
    else
        t.duty = std::isfinite(t.high) ? t.high / t.period * 100 : 100;
    return cycle;
}

Astable_timing Timing_model::Astable(const Astable_parts& parts, Circuit circuit) const {
    if (Ideal())
        return design::Astable(parts, circuit);
    return Run(parts, circuit).timing;
}

Astable_swing Timing_model::Swing(const Astable_parts& parts, Circuit circuit) const {
    const double vcc = supply_.vcc;
    if (Ideal())
        return {vcc / 3, vcc * 2 / 3, vcc / 3, vcc * 2 / 3};
    return Run(parts, circuit).swing;
}

double Timing_model::Pulse(const Monostable_parts& parts) const {
    if (Ideal())
        return design::Pulse(parts);
    if (Pulse_fault(parts.r1, parts.c) != Endless_pulse::No)
        return Infinity;
    const double vcc = supply_.vcc, on = chip_->discharge_resistance;
    // Until triggered, the discharge transistor holds the capacitor at the pin's voltage.
    const double start = vcc * on / (on + parts.r1);
    const Exponential charge{vcc - Drawn_current(parts.c) * parts.r1, parts.c * parts.r1};
    return charge.Time(start, vcc * 2 / 3) + chip_->delay;
}

bool Timing_model::Discharges(double r1, double r2, double c, Circuit circuit) const {
    if (Ideal())
        return true;
    const Paths paths = Paths_of({r1, r2, c}, circuit);
    const double top = paths.charge.After(paths.upper, chip_->delay);
    return paths.discharge.Reaches(top, paths.lower);
}

bool Timing_model::Charges(const Astable_parts& parts, Circuit circuit) const {
    if (Ideal())
        return true;
    const Paths paths = Paths_of(parts, circuit);
    const double bottom = paths.discharge.After(paths.lower, chip_->delay);
    return paths.charge.Reaches(bottom, paths.upper);
}

Timing_model::Endless_pulse Timing_model::Pulse_fault(double r1, double c) const {
    if (Ideal())
        return Endless_pulse::No;
    const double vcc = supply_.vcc, on = chip_->discharge_resistance, upper = vcc * 2 / 3;
    if (vcc * on / (on + r1) > upper)
        return Endless_pulse::Rests_past_threshold;
    if (vcc - threshold_current_ * r1 <= upper)
        return Endless_pulse::Threshold_current;
    if (c > 0 && vcc - Drawn_current(c) * r1 <= upper)
        return Endless_pulse::Leakage;
    return Endless_pulse::No;
}

double Timing_model::Supply_current(const Astable_parts& parts, Circuit circuit) const {
    const double vcc = supply_.vcc;
    const Cycle cycle = Ideal() ? Cycle{design::Astable(parts, circuit), Swing(parts, circuit)}
                                : Run(parts, circuit);
    const auto& t = cycle.timing;
    // A timer that stops draws a steady current: stuck low, R1's through the discharge
    // transistor; stuck high, what the threshold pin takes through the resistors.
    if (!std::isfinite(t.period))
        return design::Supply_current(*chip_, vcc) +
               (t.duty == 0 ? vcc / (parts.r1 + chip_->discharge_resistance)
                            : Drawn_current(parts.c));
    // While high, the supply charges the capacitor over its swing and feeds the threshold pin;
    // while low, it feeds the discharge transistor through R1.
    const double charge = parts.c * (cycle.swing.top - cycle.swing.bottom) +
                          Drawn_current(parts.c) * t.high +
                          vcc / (parts.r1 + chip_->discharge_resistance) * t.low;
    return design::Supply_current(*chip_, vcc) + charge / t.period;
}

double Timing_model::Supply_current(const Monostable_parts& parts) const {
    const double vcc = supply_.vcc;
    return design::Supply_current(*chip_, vcc) + vcc / (parts.r1 + chip_->discharge_resistance);
}

} // namespace design
