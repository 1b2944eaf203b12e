#pragma once

#include "csv_table.h"
#include "request.h"

#include <vector>

namespace design {

// What a request gives: one row for an analysis, the ranked rows of a search, each analysed with
// the request's tolerances.
struct Results {
    Request request;
    std::vector<Ranked<Astable_analysis>> astable;
    std::vector<Ranked<Monostable_analysis>> monostable;
};

Results Compute(const Request& request);

} // namespace design
