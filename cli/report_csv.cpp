#include "csv_table.h"
#include "reports.h"

namespace cli {

void Write_csv(const Results& results, std::ostream& out) {
    const bool ranked = std::holds_alternative<Search>(results.request.job);
    if (results.request.mode == Mode::Astable)
        design::Write_csv(results.astable, ranked, out);
    else
        design::Write_csv(results.monostable, ranked, out);
}

} // namespace cli
