#pragma once

#include "chips/timing_model.h"

#include <optional>
#include <string>
#include <vector>

namespace design {

// Where the timer will run: the chip on its supply, how far the supply may stray, the
// temperatures it will see, and the battery, if any, it runs from. The default is the ideal chip,
// which gives the textbook formulas.
struct Conditions {
    Timing_model model;
    double vcc_tolerance = Default_supply_tolerance; // percent
    double temperature_min = Default_temperature;    // °C
    double temperature_max = Default_temperature;
    std::optional<double> battery; // mAh
};

// One contribution to a band, in percent: a part's tolerance or drift, the capacitor's leakage,
// or one of the chip's errors over the conditions. Most are as far below as above; a lopsided one
// says how far below (a Y5V capacitor: −20 % to +80 %; leakage only lengthens the charge).
struct Band_term {
    std::string term;
    double percent = 0;
    std::optional<double> percent_down = std::nullopt;
    bool operator==(const Band_term&) const = default;
};

// The chip's errors of the timing interval over the conditions, those that are not zero: its
// initial error, its supply sensitivity over Vcc ± its tolerance, its drift from 25 °C to the
// farther end of the temperature range.
enum class Timing_kind { Astable, Monostable };
std::vector<Band_term> Chip_terms(const Conditions& conditions, Timing_kind kind);
// Their sum, as a fraction.
double Chip_spread(const std::vector<Band_term>& terms);

// "NE555 at 5 V", "ideal chip at 5 V".
std::string Conditions_text(const Conditions& conditions);

} // namespace design
