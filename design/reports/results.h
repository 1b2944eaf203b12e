#pragma once

#include "reports/csv_table.h"
#include "request/request.h"

#include <cstdint>
#include <string>
#include <vector>

namespace design {

// What a request gives: one row for an analysis, the ranked rows of a search, each analysed with
// the request's tolerances.
struct Results {
    Request request;
    std::vector<Ranked<Astable_analysis>> astable;
    std::vector<Ranked<Monostable_analysis>> monostable;
    // A search's combinations that would not run (a timer that stops, a pulse that never ends):
    // never ranked, only counted.
    std::uint64_t left_out = 0;
};

// "1200 designs that would not run were left out.", or nothing when none were.
std::string Left_out_text(const Results& results);

Results Compute(const Request& request);

} // namespace design
