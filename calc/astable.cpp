/*
 * Turns the selected texts into frequency, duty cycle and series texts. Inputs and their codes go
 * into the caller's Timer_values first, and the arithmetic reads them back only when all three
 * codes are 0. The units affect the frequency alone.
 */
#include "astable.h"

#include "format_fixed.h"
#include "parse_value.h"
#include "series.h"

#include <optional>

namespace calc {
namespace {

// 1.44 / (R x C) is in kHz for kilohms and microfarads, in MHz for nanofarads.
std::optional<long double> Frequency_factor(int C_units, int F_units) {
    if (C_units == Microfarads && F_units == Kilohertz)
        return 1.0L;
    if (C_units == Microfarads && F_units == Hertz)
        return 1000.0L;
    if (C_units == Nanofarads && F_units == Kilohertz)
        return 1000.0L;
    if (C_units == Nanofarads && F_units == Hertz)
        return 1000000.0L;
    return std::nullopt;
}

} // namespace

Astable_display Calculate_astable(const Astable_selection& selection, Timer_values& values) {
    const auto r1 = Parse_value(selection.R1_text);
    const auto r2 = Parse_value(selection.R2_text);
    const auto c = Parse_value(selection.C_text);
    values.R1 = r1.value;
    values.R1_code = r1.code;
    values.R2 = r2.value;
    values.R2_code = r2.code;
    values.C = c.value;
    values.C_code = c.code;

    Astable_display shown;
    if (values.R1_code != 0 || values.R2_code != 0 || values.C_code != 0)
        return shown;

    // Evaluated in the order written, in extended precision; only the results are stored as double.
    const long double R1 = values.R1;
    const long double R2 = values.R2;
    const long double C = values.C;
    // For 10, 10 and 1 µF this is 1.44 / 30 = 0.048 kHz, which the factor 1000 turns into 48 Hz.
    const long double B = 1.44L / ((2.0L * R2 + R1) * C);
    // With either unit group unselected there is no factor, and F keeps its last value.
    if (const auto factor = Frequency_factor(selection.C_units, selection.F_units))
        values.F = static_cast<double>(B * *factor);

    if (selection.F_units == Hertz)
        shown.frequency = Format_fixed(values.F, 6, 3);
    else if (selection.F_units == Kilohertz)
        shown.frequency = Format_fixed(values.F, 6, 6);

    // C cancels out of the ratio: 10 and 10 give 20 / 30, shown as 66.67.
    values.Duty_percent = static_cast<double>((R1 + R2) / (2.0L * R2 + R1) * 100.0L);
    shown.duty = Format_fixed(values.Duty_percent, 3, 2);

    // Matches the text, not the number: "4.70" parses but equals no list entry, so its series
    // stays empty.
    shown.R1_series = Classify_series(selection.R1_text);
    shown.R2_series = Classify_series(selection.R2_text);
    return shown;
}

} // namespace calc
