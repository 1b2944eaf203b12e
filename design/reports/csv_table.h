#pragma once

#include "chips/analysis.h"

#include <iosfwd>
#include <optional>
#include <span>
#include <string>

namespace design {

// A choice of parts, analysed, with how far it misses the target when it was found for one.
template <typename Analysis> struct Ranked {
    Analysis analysis;
    std::optional<double> error;
};

// CSV as spreadsheets read it: a header line, then a line a result, numbers plain and in SI
// units, a field quoted when it holds a comma. Ranked results begin with their rank and carry
// their error before the warnings.
std::string Csv_text(std::span<const Ranked<Astable_analysis>> rows, bool ranked);
std::string Csv_text(std::span<const Ranked<Monostable_analysis>> rows, bool ranked);
void Write_csv(std::span<const Ranked<Astable_analysis>> rows, bool ranked, std::ostream& out);
void Write_csv(std::span<const Ranked<Monostable_analysis>> rows, bool ranked, std::ostream& out);

} // namespace design
