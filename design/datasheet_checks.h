#pragma once

#include "timer_circuit.h"
#include "timing_model.h"

#include <string>
#include <vector>

namespace design {

// Warnings, never refusals, for parts and results outside what the chip's data sheet allows on
// its supply. The ideal chip keeps the common bipolar 555 data sheets' fixed limits.
std::vector<std::string> Datasheet_warnings(const Astable_parts& parts, Circuit circuit,
                                            const Timing_model& model = {});
std::vector<std::string> Datasheet_warnings(const Monostable_parts& parts,
                                            const Timing_model& model = {});

} // namespace design
