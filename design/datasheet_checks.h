#pragma once

#include "timer_circuit.h"

#include <string>
#include <vector>

namespace design {

// Warnings, never refusals, for parts and results outside what the common bipolar 555 data
// sheets recommend.
std::vector<std::string> Datasheet_warnings(const Astable_parts& parts, Circuit circuit);
std::vector<std::string> Datasheet_warnings(const Monostable_parts& parts);

} // namespace design
