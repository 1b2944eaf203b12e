#pragma once

#include "timer_values.h"
#include "units.h"

#include <optional>
#include <string>
#include <string_view>

namespace calc {

// What the Monostable tab has selected: the value boxes' texts and the unit groups' indices.
struct Monostable_selection {
    std::string_view R1_text;
    std::string_view C_text;
    int C_units = No_selection;
    int T_units = No_selection;
};

// The texts the window writes; an empty optional leaves that box as it is.
struct Monostable_display {
    std::optional<std::string> period;
    std::optional<std::string_view> R1_series;
};

// Parses R1 and C into `values`; when both parse, computes T and gives its text and R1's series
// text. A failed parse leaves every result as it was. R2, F and Duty_percent are never touched.
Monostable_display Calculate_monostable(const Monostable_selection& selection,
                                        Timer_values& values);

} // namespace calc
