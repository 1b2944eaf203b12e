#pragma once

#include "chips/analysis.h"

#include <string>
#include <vector>

namespace design {

// The details of one result, a line each, as the designer and the web page show them: the parts
// with their series, what they give and the bands with their terms, the chip and supply with the
// current drawn, then each warning. A value's number and unit are joined by a no-break space, so
// that a wrapped line never parts them.
std::vector<std::string> Details_lines(const Astable_analysis& a);
std::vector<std::string> Details_lines(const Monostable_analysis& m);

} // namespace design
