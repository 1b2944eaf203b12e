#pragma once

#include "chips/timer_circuit.h"

#include <algorithm>
#include <limits>

namespace design {

// The two astable circuits in one form: the period runs through R1 + a·R2, the high time through
// R1 + b·R2, so duty = (x + b) / (x + a) for x = R1 / R2, rising with x.
struct Circuit_form {
    double a, b;
    explicit Circuit_form(Circuit circuit)
        : a(circuit == Circuit::Standard ? 2 : 1), b(circuit == Circuit::Standard ? 1 : 0) {}
    // The ratio R1 / R2 that gives a duty fraction d; 0 below the circuit's least duty.
    double Ratio_for(double d) const {
        if (d >= 1)
            return std::numeric_limits<double>::infinity();
        return std::max(0.0, (a * d - b) / (1 - d));
    }
};

} // namespace design
