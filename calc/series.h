#pragma once

#include <optional>
#include <string_view>

namespace calc {

inline constexpr std::string_view E12_and_E24 = "E12/E24";
inline constexpr std::string_view E24_only = "E24 only";

// The series text for a resistor value box's current text, or nothing when the text is not an
// entry of the resistor list (the series field then keeps the text it has).
std::optional<std::string_view> Classify_series(std::string_view value_text);

} // namespace calc
