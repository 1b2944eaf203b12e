#pragma once

#include "capacitors/capacitor_part.h"
#include "chips/conditions.h"
#include "chips/datasheet_checks.h"
#include "chips/timer_circuit.h"
#include "chips/tolerance.h"
#include "values/preferred_series.h"
#include "values/quantity.h"

#include <optional>
#include <string>
#include <vector>

namespace design {

// Everything shown about one choice of parts: what it gives on the chip and supply, how far the
// parts' tolerances, the capacitor's drift and leakage and the chip's errors can move it and what
// each adds, the series each part belongs to, the data sheets' warnings, and what it draws from
// the supply.
struct Astable_analysis {
    Astable_parts parts;
    Circuit circuit = Circuit::Standard;
    Astable_timing timing;
    Tolerances tolerances;
    Astable_bands bands;
    std::optional<Series> r1_series, r2_series, c_series;
    std::vector<Warning> warnings;
    std::vector<Band_term> band_terms; // the parts' tolerances, then the chip's terms
    double supply_current = 0;         // A, on average
    std::optional<double> battery_hours;
    Conditions conditions;
    Capacitor_part capacitor;
    bool may_stop = false; // somewhere in the box, or as designed, the timer stops
};

struct Monostable_analysis {
    Monostable_parts parts;
    double pulse = 0; // s
    Tolerances tolerances;
    Band pulse_band;
    std::optional<Series> r1_series, c_series;
    std::vector<Warning> warnings;
    std::vector<Band_term> band_terms;
    double supply_current = 0; // A, while waiting for a trigger
    std::optional<double> battery_hours;
    Conditions conditions;
    Capacitor_part capacitor;
    bool may_stop = false; // somewhere in the box, or as designed, the pulse never ends
};

Astable_analysis Analyse(const Astable_parts& parts, Circuit circuit, const Tolerances& tolerances,
                         const Conditions& conditions = {});
Monostable_analysis Analyse(const Monostable_parts& parts, const Tolerances& tolerances,
                            const Conditions& conditions = {});

// A battery's life as a person reads it: "615.4 h".
std::string Hours_text(double hours);
// A band's term as a person reads it: "capacitor ±10 %", "capacitor Y5V ceramic −20/+80 %",
// "capacitor leakage up to 300 nA +4.1 %".
std::string Band_term_text(const Band_term& term);
// The bands' terms as a person reads them: "resistors ±5 %, capacitor ±10 %, NE555 initial
// error ±2.25 %".
std::string Band_terms_text(const std::vector<Band_term>& terms);

// A band as a person reads it: "865.8 Hz to 1.17 kHz"; a time without end is "never", the
// frequency of a timer that may stop "0 Hz (stops)".
std::string Band_text(const Band& band, Quantity quantity);
// The warnings by their subjects alone, for a table cell: "R1 below 1 kΩ; C below 100 pF".
std::string Warning_subjects(const std::vector<Warning>& warnings);

} // namespace design
