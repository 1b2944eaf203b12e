#pragma once

#include "preferred_series.h"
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

} // namespace design
