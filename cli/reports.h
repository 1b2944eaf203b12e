#pragma once

#include "reports/results.h"

#include <ostream>

namespace cli {

// An aligned table, or a list for one analysis, for a person to read.
void Write_text(const design::Results& results, std::ostream& out);

} // namespace cli
