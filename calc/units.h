#pragma once

#include <array>
#include <string_view>

namespace calc {

// Selected index of a unit group; a group may also have no selection at all.
inline constexpr int No_selection = -1;

inline constexpr int Nanofarads = 0;
inline constexpr int Microfarads = 1;
inline constexpr int Hertz = 0;
inline constexpr int Kilohertz = 1;
inline constexpr int Milliseconds = 0;
inline constexpr int Seconds = 1;

// Item texts of the unit groups, by index. Texts are UTF-8; µ is U+00B5 MICRO SIGN.
inline constexpr std::array<std::string_view, 2> C_unit_items{"nF", "\u00B5F"};
inline constexpr std::array<std::string_view, 2> F_unit_items{"Hz", "kHz"};
inline constexpr std::array<std::string_view, 2> T_unit_items{"ms", "s"};

} // namespace calc
