#pragma once

#include "units.h"

#include <string_view>

namespace calc {

inline constexpr std::string_view Warning_caption = "Warning";
inline constexpr std::string_view Capacitor_warning_text =
    "Capacitor values larger than 100 \u00B5F are not recommended";

// True when C, in the unit of the C_units index, is a capacitor above 100 µF.
constexpr bool Capacitor_too_large(double C, int C_units_index) {
    return C > 100 && C_units_index == Microfarads;
}

// Calls show(caption, text) when the capacitor last parsed is above 100 µF; the window passes
// the function that shows the modal warning.
template <typename Show> void Warn_capacitor(double C, int C_units_index, Show&& show) {
    if (Capacitor_too_large(C, C_units_index))
        show(Warning_caption, Capacitor_warning_text);
}

} // namespace calc
