#include "monostable.h"

#include "format_fixed.h"
#include "parse_value.h"
#include "series.h"

namespace calc {
namespace {

// R x C is in milliseconds for kilohms and microfarads, in microseconds for nanofarads.
std::optional<long double> Period_factor(int C_units, int T_units) {
    if (C_units == Microfarads && T_units == Seconds)
        return 0.001L;
    if (C_units == Microfarads && T_units == Milliseconds)
        return 1.0L;
    if (C_units == Nanofarads && T_units == Seconds)
        return 0.000001L;
    if (C_units == Nanofarads && T_units == Milliseconds)
        return 0.001L;
    return std::nullopt;
}

} // namespace

Monostable_display Calculate_monostable(const Monostable_selection& selection,
                                        Timer_values& values) {
    const auto r1 = Parse_value(selection.R1_text);
    const auto c = Parse_value(selection.C_text);
    values.R1 = r1.value;
    values.R1_code = r1.code;
    values.C = c.value;
    values.C_code = c.code;

    Monostable_display shown;
    if (values.R1_code != 0 || values.C_code != 0)
        return shown;

    // Evaluated in the order written, in extended precision; only the result is stored as double.
    const long double P = static_cast<long double>(values.R1) * values.C * 1.1L;
    if (const auto factor = Period_factor(selection.C_units, selection.T_units))
        values.T = static_cast<double>(P * *factor);

    if (selection.T_units == Milliseconds)
        shown.period = Format_fixed(values.T, 6, 3);
    else if (selection.T_units == Seconds)
        shown.period = Format_fixed(values.T, 6, 6);

    shown.R1_series = Classify_series(selection.R1_text);
    return shown;
}

} // namespace calc
