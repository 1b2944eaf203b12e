/*
 * Gathers the timing, bands, series and warnings of one choice of parts into a single record, and
 * words bands and warnings briefly. The records are filled by position, so the order of the values
 * must follow that of the struct's fields.
 */
#include "analysis.h"

#include "datasheet_checks.h"
#include "engineering_value.h"

namespace design {

Astable_analysis Analyse(const Astable_parts& parts, Circuit circuit,
                         const Tolerances& tolerances) {
    return {parts,
            circuit,
            Astable(parts, circuit),
            tolerances,
            Worst_case(parts, circuit, tolerances),
            Coarsest_series(parts.r1),
            Coarsest_series(parts.r2),
            Coarsest_series(parts.c),
            Datasheet_warnings(parts, circuit)};
}

Monostable_analysis Analyse(const Monostable_parts& parts, const Tolerances& tolerances) {
    return {parts,
            Pulse(parts),
            tolerances,
            Worst_case(parts, tolerances),
            Coarsest_series(parts.r1),
            Coarsest_series(parts.c),
            Datasheet_warnings(parts)};
}

std::string Band_text(const Band& band, Quantity quantity) {
    return Format_value(band.min, quantity) + " to " + Format_value(band.max, quantity);
}

std::string Warning_subjects(const std::vector<std::string>& warnings) {
    std::string text;
    // Keeps each warning up to its first colon: "C below 100 pF: reason" gives "C below 100 pF".
    // With no colon, find returns npos and the whole text stays.
    for (const auto& warning : warnings)
        text.append(text.empty() ? "" : "; ").append(warning.substr(0, warning.find(':')));
    return text;
}

} // namespace design
