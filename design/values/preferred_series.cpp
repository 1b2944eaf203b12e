/*
 * Keeps the mantissas of one decade per series and derives real component values from them.
 * Generation scales each mantissa by a power of ten and keeps what falls in a range;
 * classification goes the other way, reducing a value to its significant digits and looking them
 * up series by series. Both go through decimal text instead of floating-point scaling, so
 * generated values equal the doubles read from the same written number. The tables are constant
 * and shared, and the name and tolerance lookups depend on the enumerators' order.
 */
#include "values/preferred_series.h"

#include "values/number_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace design {
namespace {

// Each table must stay ascending and within one decade, because Series_values emits values in
// table order without sorting.
constexpr std::array<int, 3> E3{10, 22, 47};
constexpr std::array<int, 6> E6{10, 15, 22, 33, 47, 68};
constexpr std::array<int, 12> E12{10, 12, 15, 18, 22, 27, 33, 39, 47, 56, 68, 82};
// Two digits, with the standard's historic values (2.7, 3.0, 3.3, ... 8.2) where the geometric
// rule would give others.
constexpr std::array<int, 24> E24{10, 11, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30,
                                  33, 36, 39, 43, 47, 51, 56, 62, 68, 75, 82, 91};
// Three digits; E96 is every second value, E48 every fourth. 920 is the standard's own, where the
// rule gives 919.
constexpr std::array<int, 192> E192{
    100, 101, 102, 104, 105, 106, 107, 109, 110, 111, 113, 114, 115, 117, 118, 120, 121, 123,
    124, 126, 127, 129, 130, 132, 133, 135, 137, 138, 140, 142, 143, 145, 147, 149, 150, 152,
    154, 156, 158, 160, 162, 164, 165, 167, 169, 172, 174, 176, 178, 180, 182, 184, 187, 189,
    191, 193, 196, 198, 200, 203, 205, 208, 210, 213, 215, 218, 221, 223, 226, 229, 232, 234,
    237, 240, 243, 246, 249, 252, 255, 258, 261, 264, 267, 271, 274, 277, 280, 284, 287, 291,
    294, 298, 301, 305, 309, 312, 316, 320, 324, 328, 332, 336, 340, 344, 348, 352, 357, 361,
    365, 370, 374, 379, 383, 388, 392, 397, 402, 407, 412, 417, 422, 427, 432, 437, 442, 448,
    453, 459, 464, 470, 475, 481, 487, 493, 499, 505, 511, 517, 523, 530, 536, 542, 549, 556,
    562, 569, 576, 583, 590, 597, 604, 612, 619, 626, 634, 642, 649, 657, 665, 673, 681, 690,
    698, 706, 715, 723, 732, 741, 750, 759, 768, 777, 787, 796, 806, 816, 825, 835, 845, 856,
    866, 876, 887, 898, 909, 920, 931, 942, 953, 965, 976, 988};

// Takes every Step-th entry of E192 at compile time: Step 4 picks indices 0, 4, 8, giving 100,
// 105, 110.
template <std::size_t Step> constexpr std::array<int, 192 / Step> Every() {
    std::array<int, 192 / Step> values{};
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = E192[i * Step];
    return values;
}
constexpr auto E96 = Every<2>();
constexpr auto E48 = Every<4>();

// The nearest double to mantissa x 10^exponent, read as values read from text are.
double Decimal(long mantissa, int exponent) {
    // Parsing "47e2" rounds once, to the double nearest 4700; multiplying by a computed power of
    // ten could round more than once and miss it.
    return Read_number(std::to_string(mantissa) + "e" + std::to_string(exponent)).value_or(0);
}

} // namespace

std::string_view Series_name(Series series) {
    constexpr std::array<std::string_view, 7> Names{"E3", "E6", "E12", "E24", "E48", "E96", "E192"};
    return Names[static_cast<std::size_t>(series)];
}

std::string Series_text(const std::optional<Series>& series, std::string_view none) {
    return std::string(series ? Series_name(*series) : none);
}

std::optional<Series> Series_named(std::string_view name) {
    for (Series series : All_series)
        if (Series_name(series) == name)
            return series;
    return std::nullopt;
}

double Series_tolerance(Series series) {
    constexpr std::array<double, 7> Tolerances{20, 20, 10, 5, 2, 1, 0.5};
    return Tolerances[static_cast<std::size_t>(series)];
}

// The span views a static table, so it stays valid after the call. Callers here use front()
// unchecked, so a new enumerator needs its own case.
std::span<const int> Series_mantissas(Series series) {
    switch (series) {
    case Series::E3:
        return E3;
    case Series::E6:
        return E6;
    case Series::E12:
        return E12;
    case Series::E24:
        return E24;
    case Series::E48:
        return E48;
    case Series::E96:
        return E96;
    case Series::E192:
        return E192;
    }
    return {};
}

std::vector<double> Series_values(Series series, double low, double high) {
    std::vector<double> values;
    // The negated comparisons also turn away NaN, which would pass a plain low <= 0 test.
    if (!(low > 0) || !(high >= low) || !std::isfinite(high))
        return values;
    const auto mantissas = Series_mantissas(series);
    const int digits = mantissas.front() >= 100 ? 3 : 2;
    // One decade either side of the estimate, so that rounding of log10 loses no value.
    const int first = static_cast<int>(std::floor(std::log10(low))) - 1;
    const int last = static_cast<int>(std::floor(std::log10(high))) + 1;
    for (int decade = first; decade <= last; ++decade)
        for (int mantissa : mantissas) {
            // The shift by digits puts the mantissa's first digit in the decade: 47 in decade 3
            // becomes 47e2, or 4700, and 475 becomes 475e1.
            const double value = Decimal(mantissa, decade - digits + 1);
            if (value >= low && value <= high)
                values.push_back(value);
        }
    return values;
}

std::optional<Series> Coarsest_series(double value) {
    if (!(value > 0) || !std::isfinite(value))
        return std::nullopt;
    // The shortest text that reads back as the value spells its decimal digits.
    std::string digits;
    for (const char c : Plain_number(value)) {
        if (c == 'e')
            break;
        if (c >= '0' && c <= '9')
            digits += c;
    }
    // Zeros at either end only place the decimal point: 0.0047 and 4700 both leave "47".
    digits.erase(0, digits.find_first_not_of('0'));
    digits.erase(digits.find_last_not_of('0') + 1);
    if (digits.empty() || digits.size() > 3)
        return std::nullopt;
    // All_series runs coarsest first, so the first hit is the answer. Each series needs its own
    // lookup, since the two-digit ones aren't subsets of the finer ones: 33 is in E6, but 330 is
    // not in E192.
    for (Series series : All_series) {
        const auto mantissas = Series_mantissas(series);
        const std::size_t width = mantissas.front() >= 100 ? 3 : 2;
        if (digits.size() > width)
            continue;
        // Restores stripped zeros up to the table's width: 2000 leaves "2", looked up as 20 and
        // found in E24.
        const int mantissa = std::stoi(digits + std::string(width - digits.size(), '0'));
        if (std::find(mantissas.begin(), mantissas.end(), mantissa) != mantissas.end())
            return series;
    }
    return std::nullopt;
}

} // namespace design
