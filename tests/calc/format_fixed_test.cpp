/*
 * Checks the conversion of doubles to fixed-notation text against a table of exact results. The
 * width is a minimum that pads on the left with spaces, so a longer number keeps all its digits.
 */
#include "format_fixed.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Format_case {
    double value;
    // The least number of characters. 7.164 has five, so width 6 puts one space before it, while
    // 480000.000 has ten and comes out whole.
    int width;
    int decimals;
    std::string text;
};

TEST(Format_fixed, WritesFixedNotationPaddedButNeverCut) {
    // 2.5 is stored exactly, so with no decimals it is a true tie, and the expected 2 is its even
    // neighbour.
    const Format_case cases[] = {
        Format_case{7.164179, 6, 3, " 7.164"},
        Format_case{0.0071642, 6, 6, "0.007164"},
        Format_case{480000, 6, 3, "480000.000"},
        Format_case{1100000, 6, 3, "1100000.000"},
        Format_case{1100, 6, 6, "1100.000000"},
        Format_case{50.24876, 3, 2, "50.25"},
        Format_case{0.00048, 6, 3, " 0.000"},
        Format_case{0, 6, 3, " 0.000"},
        Format_case{99.9000999, 3, 2, "99.90"},
        Format_case{0.0005, 6, 3, " 0.001"},             // 0.0005 is stored a little above the half
        Format_case{0.0045, 6, 3, " 0.004"},             // and 0.0045 a little below it
        Format_case{9.9996, 6, 3, "10.000"},             // rounding carries into a new digit
        Format_case{9999999.9999, 6, 3, "10000000.000"}, // never an exponent
        Format_case{1e22, 3, 2, "10000000000000000000000.00"},
        Format_case{-1.5, 6, 2, " -1.50"},
        Format_case{2.5, 0, 0, "2"},
        Format_case{1.0, 12, 1, "         1.0"}};
    for (const auto& c : cases)
        EXPECT_EQ(calc::Format_fixed(c.value, c.width, c.decimals), c.text)
            << c.value << " width " << c.width << " decimals " << c.decimals;
}

} // namespace
