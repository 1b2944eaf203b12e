#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace test {

// A list text such as "4.7" or "910" in tenths (47, 9100), read digit by digit.
inline std::int64_t Tenths(std::string_view text) {
    std::int64_t whole = 0;
    std::int64_t tenths = 0;
    bool after_point = false;
    for (char c : text) {
        if (c == '.')
            after_point = true;
        else if (after_point)
            tenths = tenths * 10 + (c - '0');
        else
            whole = whole * 10 + (c - '0');
    }
    return whole * 10 + tenths;
}

// numerator / denominator (in units of the last shown decimal) written with `decimals` decimals
// and left-padded to `width`, rounded to nearest; `round_up` picks the upper neighbour at a tie.
inline std::string Decimal_text(std::int64_t numerator, std::int64_t denominator, int decimals,
                                int width, bool round_up_at_tie) {
    std::int64_t units = numerator / denominator;
    const std::int64_t twice_rest = 2 * (numerator % denominator);
    if (twice_rest > denominator || (twice_rest == denominator && round_up_at_tie))
        ++units;
    std::string digits = std::to_string(units);
    if (digits.size() < static_cast<std::size_t>(decimals) + 1)
        digits.insert(0, decimals + 1 - digits.size(), '0');
    if (decimals > 0)
        digits.insert(digits.size() - decimals, 1, '.');
    if (digits.size() < static_cast<std::size_t>(width))
        digits.insert(0, width - digits.size(), ' ');
    return digits;
}

inline bool Is_tie(std::int64_t numerator, std::int64_t denominator) {
    return 2 * (numerator % denominator) == denominator;
}

inline std::int64_t Power_of_ten(int exponent) {
    std::int64_t power = 1;
    while (exponent-- > 0)
        power *= 10;
    return power;
}

} // namespace test
