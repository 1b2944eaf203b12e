#pragma once

#include "preferred_series.h"
#include "quantity.h"
#include "timer_circuit.h"
#include "tolerance.h"

#include <optional>
#include <string>
#include <vector>

namespace design {

// Everything shown about one choice of parts: what it gives, how far the parts' tolerances can
// move it, the series each part belongs to, and the data sheets' warnings.
struct Astable_analysis {
    Astable_parts parts;
    Circuit circuit = Circuit::Standard;
    Astable_timing timing;
    Tolerances tolerances;
    Astable_bands bands;
    std::optional<Series> r1_series, r2_series, c_series;
    std::vector<std::string> warnings;
};

struct Monostable_analysis {
    Monostable_parts parts;
    double pulse = 0; // s
    Tolerances tolerances;
    Band pulse_band;
    std::optional<Series> r1_series, c_series;
    std::vector<std::string> warnings;
};

Astable_analysis Analyse(const Astable_parts& parts, Circuit circuit, const Tolerances& tolerances);
Monostable_analysis Analyse(const Monostable_parts& parts, const Tolerances& tolerances);

// A band as a person reads it: "865.8 Hz to 1.17 kHz".
std::string Band_text(const Band& band, Quantity quantity);
// The warnings by their subjects alone, for a table cell: "R1 below 1 kΩ; C below 100 pF".
std::string Warning_subjects(const std::vector<std::string>& warnings);

} // namespace design
