#pragma once

#include <string>
#include <vector>

namespace design {

// The astable's two circuits: the standard one charges through R1 + R2 and discharges through R2;
// with a diode across R2 (taken as ideal) it charges through R1 alone, which reaches duty cycles
// of 50 % and below.
enum class Circuit { Standard, Diode };

struct Astable_parts {
    double r1 = 0; // Ω
    double r2 = 0; // Ω
    double c = 0;  // F
};

struct Monostable_parts {
    double r1 = 0; // Ω
    double c = 0;  // F
};

// The same constants as the calculator window, so that both programs agree on the same parts.
inline constexpr double Astable_constant = 1.44;
inline constexpr double Monostable_constant = 1.1;

struct Astable_timing {
    double frequency = 0; // Hz
    double duty = 0;      // percent of the period spent high
    double period = 0;    // s
    double high = 0;      // s
    double low = 0;       // s
};

Astable_timing Astable(const Astable_parts& parts, Circuit circuit);
double Frequency(const Astable_parts& parts, Circuit circuit);
double Duty(const Astable_parts& parts, Circuit circuit);
// The output pulse of the one-shot, in seconds.
double Pulse(const Monostable_parts& parts);

} // namespace design
