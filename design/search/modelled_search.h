#pragma once

#include "search/search.h"

namespace design {

// The searches of search.h for a real chip, whose timing has no closed form in the parts. They
// rest on what the model guarantees: as R1 grows, the high time grows, the low time shrinks
// (the discharge pin sits lower, the capacitor overshoots less) and the duty grows; both times
// lie between closed-form bounds, linear in the resistors, that need no timing taken; the pulse
// grows with R1 and C. Within these, they give exactly what trying every combination gives.
std::vector<Astable_candidate> Modelled_search_astable(const Astable_target& target,
                                                       std::span<const double> resistors,
                                                       std::span<const double> capacitors, int top);
std::vector<Monostable_candidate> Modelled_search_monostable(double pulse,
                                                             std::span<const double> resistors,
                                                             std::span<const double> capacitors,
                                                             int top, const Timing_model& model,
                                                             const Spread_by_capacitor& spread);

} // namespace design
