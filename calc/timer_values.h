#pragma once

#include <cstdint>

namespace calc {

// The calculation state. Each calculation overwrites the inputs it parses and the results it
// computes; every other field keeps its last value.
struct Timer_values {
    double R1 = 0;            // kilohms, as last parsed
    double R2 = 0;            // kilohms, as last parsed (astable only)
    double C = 0;             // in the unit of C_units, as last parsed
    double F = 0;             // last astable frequency, in the unit of F_units at the time
    double Duty_percent = 0;  // last astable duty cycle
    double T = 0;             // last monostable period, in the unit of T_units at the time
    std::int32_t R1_code = 0; // status of the last parse of each input: 0 for success
    std::int32_t R2_code = 0;
    std::int32_t C_code = 0;

    friend bool operator==(const Timer_values&, const Timer_values&) = default;
};

} // namespace calc
