#pragma once

#include <array>
#include <string_view>

namespace calc {

// Three decades of E24 in kilohms, then 1000. E12 is every other E24 value from 1.0, so an E12
// value stands at an even index and an E24-only value at an odd one: the order is significant.
inline constexpr std::array<std::string_view, 73> Resistor_values{
    "1.0", "1.1", "1.2", "1.3", "1.5", "1.6", "1.8", "2.0", "2.2", "2.4", "2.7", "3.0", "3.3",
    "3.6", "3.9", "4.3", "4.7", "5.1", "5.6", "6.2", "6.8", "7.5", "8.2", "9.1", "10",  "11",
    "12",  "13",  "15",  "16",  "18",  "20",  "22",  "24",  "27",  "30",  "33",  "36",  "39",
    "43",  "47",  "51",  "56",  "62",  "68",  "75",  "82",  "91",  "100", "110", "120", "130",
    "150", "160", "180", "200", "220", "240", "270", "300", "330", "360", "390", "430", "470",
    "510", "560", "620", "680", "750", "820", "910", "1000"};

// In the unit chosen with C_units (nF or µF).
inline constexpr std::array<std::string_view, 14> Capacitor_values{
    "1.0", "1.5", "2.2", "3.3", "4.7", "10", "15", "22", "47", "100", "150", "220", "470", "1000"};

} // namespace calc
