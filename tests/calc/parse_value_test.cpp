#include "parse_value.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <regex>
#include <string>

namespace {

struct Parse_case {
    std::string text;
    std::int32_t code;
    double value; // the nearest double to what the text spells; 0 on failure
};

// 1e308 is below the largest double (about 1.8e308), 1e309 above it: the 310th digit is the
// first that makes these too large.
// Built with append: GCC 12 at -O2 warns falsely (-Wrestrict) about "text" + std::string.
const std::string Ten_to_the_308 = std::string("1").append(308, '0');
const std::string Four_hundred_digits = std::string("1").append(399, '0');

TEST(Parse_value, GivesTheValueOrThePositionOfTheFirstMisfit) {
    const Parse_case cases[] = {
        Parse_case{"1.0", 0, 1.0},
        Parse_case{"9.1", 0, 9.1},
        Parse_case{"1000", 0, 1000.0},
        Parse_case{"0", 0, 0.0},
        Parse_case{"007.50", 0, 7.5},
        Parse_case{"0.1", 0, 0.1}, // rounds to the nearest double exactly as a literal does
        Parse_case{"", 1, 0},
        Parse_case{"x", 1, 0},
        Parse_case{"1.0x", 4, 0},
        Parse_case{"1..0", 3, 0},
        Parse_case{"1.", 3, 0},
        Parse_case{".5", 1, 0},
        Parse_case{".", 1, 0},
        Parse_case{"-1", 1, 0},
        Parse_case{"+1", 1, 0},
        Parse_case{" 1", 1, 0},
        Parse_case{"1 ", 2, 0},
        Parse_case{"1e3", 2, 0},
        Parse_case{"1,5", 2, 0},
        Parse_case{"1.5.2", 4, 0},
        Parse_case{"inf", 1, 0},
        Parse_case{"nan", 1, 0},
        Parse_case{"0x10", 2, 0},
        Parse_case{"4\xC2\xB5", 2, 0},    // "4µ": the first byte of the micro sign
        Parse_case{"\xEF\xBC\x91", 1, 0}, // FULLWIDTH DIGIT ONE is not a digit
        Parse_case{std::string("1\0"
                               "2",
                               3),
                   2, 0}, // an embedded NUL ends nothing early
        Parse_case{Ten_to_the_308, 0, 1e308},
        Parse_case{Ten_to_the_308 + ".5", 0, 1e308},
        Parse_case{Ten_to_the_308 + "0", 310, 0},
        Parse_case{Four_hundred_digits, 310, 0},
        Parse_case{std::string("2").append(308, '0'), 309, 0}};
    for (const auto& c : cases) {
        const auto parsed = calc::Parse_value(c.text);
        EXPECT_EQ(parsed.code, c.code) << '"' << c.text << '"';
        EXPECT_EQ(parsed.value, c.value) << '"' << c.text << '"';
    }
}

TEST(Parse_value, NumbersNearTheEndsOfTheDoubleRange) {
    const std::string largest = std::string("17976931348623157").append(292, '0');
    EXPECT_EQ(calc::Parse_value(largest).code, 0);
    EXPECT_EQ(calc::Parse_value(largest).value, std::numeric_limits<double>::max());
    // 309 nines lie above the largest double by more than half its spacing.
    EXPECT_EQ(calc::Parse_value(std::string(309, '9')).code, 309);

    // Below the smallest double a number is still a number: it is read as 0.
    const auto tiny = calc::Parse_value(std::string("0.").append(400, '0') + "1");
    EXPECT_EQ(tiny.code, 0);
    EXPECT_EQ(tiny.value, 0.0);
}

// A text that can still grow into a number: empty, or digits with at most one point after them.
bool Can_begin_a_number(const std::string& text) {
    static const std::regex viable("([0-9]+(\\.[0-9]*)?)?");
    return std::regex_match(text, viable);
}

TEST(Parse_value, StatusIsZeroExactlyForNumbersAndElseTheFirstMisfit) {
    // A cheap stand-in for fuzzing: short texts mixing digits, points and other bytes.
    std::uint32_t state = 12345;
    const auto next = [&state] {
        return state = state * 1664525u + 1013904223u;
    };
    const char alphabet[] = "0123456789..e- \xB5x";
    static const std::regex number("[0-9]+(\\.[0-9]+)?");
    for (int n = 0; n < 20000; ++n) {
        std::string text;
        for (auto length = next() >> 29; length > 0; --length)
            text += alphabet[(next() >> 16) % (sizeof alphabet - 1)];

        const auto code = calc::Parse_value(text).code;
        ASSERT_EQ(code == 0, std::regex_match(text, number)) << '"' << text << '"';
        if (code == 0)
            continue;
        const auto misfit = static_cast<std::size_t>(code) - 1;
        ASSERT_LE(misfit, text.size()) << '"' << text << '"';
        EXPECT_TRUE(Can_begin_a_number(text.substr(0, misfit))) << '"' << text << '"';
        if (misfit < text.size()) {
            EXPECT_FALSE(Can_begin_a_number(text.substr(0, misfit + 1))) << '"' << text << '"';
        }
    }
}

} // namespace
