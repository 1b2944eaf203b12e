#pragma once

#include "chips/analysis.h"

#include <string>

namespace design {

// A netlist that ngspice runs as it is (ngspice -b FILE) to check a design against a simulator:
// the chip as a behavioural subcircuit with its own figures (the internal divider's levels,
// comparators and latch, the delay each way, the discharge transistor's on-resistance, the
// threshold pin's current, the output's drop), the supply, the timing parts and the diode, a
// transient run and .meas lines that print what the program predicts: the astable's frequency
// and duty cycle over the periods after the first, or the one-shot's pulse.
std::string Spice_netlist(const Astable_analysis& analysis);
std::string Spice_netlist(const Monostable_analysis& analysis);

// A value in SPICE's own notation, where M is milli and MEG is mega: "4.7k", "1MEG", "100n".
std::string Spice_value(double value);

} // namespace design
