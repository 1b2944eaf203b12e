/*
 * Writes the result list of the request's mode as CSV, with the ranked flag set when the job is a
 * search.
 */
#include "csv_table.h"
#include "reports.h"

namespace cli {

void Write_csv(const design::Results& results, std::ostream& out) {
    const bool ranked = std::holds_alternative<design::Search>(results.request.job);
    if (results.request.mode == design::Mode::Astable)
        design::Write_csv(results.astable, ranked, out);
    else
        design::Write_csv(results.monostable, ranked, out);
}

} // namespace cli
