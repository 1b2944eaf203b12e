#pragma once

#include "analysis.h"
#include "request.h"

#include <optional>
#include <vector>

namespace cli {

// One line of output: a choice of parts, analysed, and for a search how far it misses the target.
struct Astable_row {
    design::Astable_analysis analysis;
    std::optional<double> error;
};
struct Monostable_row {
    design::Monostable_analysis analysis;
    std::optional<double> error;
};

// What a request gives: one row for an analysis, the ranked rows of a search.
struct Results {
    Request request;
    std::vector<Astable_row> astable;
    std::vector<Monostable_row> monostable;
};

Results Compute(const Request& request);

} // namespace cli
