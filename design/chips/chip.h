#pragma once

#include <span>
#include <string>
#include <string_view>

namespace design {

// What a timer chip's data sheet says about it, as far as the timing parts and their results
// depend on it. Each figure is typical unless its name says most; voltages in volts, currents in
// amperes, times in seconds.
struct Chip {
    std::string_view name;
    std::string_view covers; // other names for the same part, "" when none
    double vcc_min = 0, vcc_max = 0;
    // How far the timing interval may be off, by circuit: the initial error in percent, the
    // supply sensitivity in percent per volt, the temperature drift in ppm per °C.
    struct Timing_errors {
        double initial = 0, supply = 0, temperature = 0;
    };
    Timing_errors astable, monostable;
    // The threshold pin draws this from the timing network; the most of it sets how large the
    // timing resistors may be, the typical figure is what the timing model takes.
    double threshold_current = 0, threshold_current_most = 0;
    double trigger_current = 0;
    double discharge_resistance = 0; // Ω, the discharge transistor when on
    // A figure the data sheet gives at two supplies.
    struct Two_points {
        double volt_a = 0, value_a = 0, volt_b = 0, value_b = 0;
    };
    // The current the discharge pin is specified to sink: R1 feeds it while the output is low,
    // so it sets R1's least value.
    Two_points discharge_current;
    double delay = 0;          // from a comparator's crossing to the discharge switching, each way
    double most_frequency = 0; // Hz, the highest astable frequency the data sheet gives
    double output_drop = 0;    // the high output below Vcc
    Two_points supply_current; // the chip's own, without load
    bool ideal = false;        // the textbook formulas: none of the above applies
};

// Every chip the program knows, "ideal" first.
std::span<const Chip> Chips();
const Chip& Ideal_chip();
const Chip& Default_chip(); // NE555
// The chip of that name, in any case, or nothing.
const Chip* Chip_named(std::string_view name);
// "ideal, NE555, TLC555, LMC555, ICM7555 or TS555", for a refusal.
std::string Chip_names();
// What a chip in a list stands for: "NE555 (also SA555, LM555), 4.5 V to 16 V".
std::string Chip_description(const Chip& chip);

// Figures that depend on the supply: a straight line through the data sheet's two points, and
// below the first in proportion to Vcc.
double Supply_current(const Chip& chip, double vcc);
double Discharge_current(const Chip& chip, double vcc);
// The least R1 that keeps the discharge pin's current within its figure: Vcc / I.
double Least_r1(const Chip& chip, double vcc);
// The most the timing resistors may add up to: the threshold current, at its most, must still
// flow through them with a third of Vcc across them.
double Most_timing_resistance(const Chip& chip, double vcc);

} // namespace design
