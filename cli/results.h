#pragma once

#include "analysis.h"
#include "csv_table.h"
#include "request.h"

#include <optional>
#include <vector>

namespace cli {

// One line of output: a choice of parts, analysed, and for a search how far it misses the target.
using Astable_row = design::Ranked<design::Astable_analysis>;
using Monostable_row = design::Ranked<design::Monostable_analysis>;

// What a request gives: one row for an analysis, the ranked rows of a search.
struct Results {
    Request request;
    std::vector<Astable_row> astable;
    std::vector<Monostable_row> monostable;
};

Results Compute(const Request& request);

} // namespace cli
