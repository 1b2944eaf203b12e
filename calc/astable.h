#pragma once

#include "timer_values.h"
#include "units.h"

#include <optional>
#include <string>
#include <string_view>

namespace calc {

// What the Astable tab has selected: the value boxes' texts and the unit groups' indices.
struct Astable_selection {
    std::string_view R1_text;
    std::string_view R2_text;
    std::string_view C_text;
    int C_units = No_selection;
    int F_units = No_selection;
};

// The texts the window writes; an empty optional leaves that box as it is.
struct Astable_display {
    std::optional<std::string> frequency;
    std::optional<std::string> duty;
    std::optional<std::string_view> R1_series;
    std::optional<std::string_view> R2_series;
};

// Parses R1, R2 and C into `values`; when all three parse, computes F and Duty_percent and gives
// their texts and both series texts. A failed parse leaves every result as it was.
Astable_display Calculate_astable(const Astable_selection& selection, Timer_values& values);

} // namespace calc
