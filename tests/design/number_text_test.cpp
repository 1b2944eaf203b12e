/*
 * Holds two sets of number writers and readers to each other and to texts worked out by hand. One
 * shared sample of doubles goes through both sets, and each pair of texts must match character by
 * character. That comparison runs once in the locale the process already has and once under one
 * with a decimal comma, so a locale that leaks into the portable set shows up as a mismatch. The
 * remaining tests cover numbers written without an exponent and the exact texts the readers
 * accept, refuse or round to zero or infinity. The locale is process-wide state, so the test that
 * changes it also restores it.
 */
#include "values/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace design {
namespace {

// Doubles of every kind: random bit patterns over the normal range, values a person types, and
// the ends where fixed and scientific notation trade places.
std::vector<double> Sample_values() {
    std::vector<double> values{0.0,
                               -0.0,
                               1.0,
                               4700.0,
                               1e-7,
                               0.1,
                               1e15,
                               1e16,
                               1e17,
                               1e21,
                               1e22,
                               1e23,
                               123456789012345.0,
                               1.5e-5,
                               0.00012,
                               2.2e-9,
                               1e-15,
                               1e12,
                               100e-6,
                               3.3e-12,
                               47e3,
                               99999.5,
                               std::numeric_limits<double>::max(),
                               std::numeric_limits<double>::min(),
                               std::nextafter(1.0, 2.0),
                               1.0 / 3,
                               2.0 / 3};
    // The seed is fixed, so a failure comes back with the same values on the next run.
    std::mt19937_64 random(555);
    for (int i = 0; i < 8000; ++i) {
        double value = std::bit_cast<double>(random());
        // Random bits can also form NaN, an infinity, a subnormal or zero. NaN would fail the
        // read-back check, since it is unequal to itself.
        if (std::isnormal(value))
            values.push_back(value);
    }
    // Rounded down, the exponent is a whole number from -16 to 12, so these values run from 1e-16
    // to just under 1e13.
    std::uniform_real_distribution<double> exponent(-16, 13); // the program's own range
    std::uniform_real_distribution<double> mantissa(1, 10);
    for (int i = 0; i < 8000; ++i)
        values.push_back(mantissa(random) * std::pow(10.0, std::floor(exponent(random))));
    return values;
}

// The portable texts are the ones <charconv> writes, digit for digit.
void Expect_portable_equals_charconv() {
    for (const double value : Sample_values()) {
        ASSERT_EQ(Portable_plain_number(value), Plain_number(value)) << value;
        // The counts are digits after the point: 0 leaves a single digit, and 16 gives 17
        // significant digits, enough to tell any two doubles apart.
        for (int digits : {0, 3, 11, 16})
            ASSERT_EQ(Portable_scientific_number(value, digits), Scientific_number(value, digits))
                << value;
        ASSERT_EQ(Portable_general_number(value, 12), General_number(value, 12)) << value;
        // The shortest text must lead back to the same double. Zero and minus zero compare equal
        // here, so the sign of zero is checked only by the text comparisons above.
        ASSERT_EQ(Portable_read_number(Plain_number(value)), value) << value;
    }
}

TEST(Number_text, PortableTextsEqualCharconvDigitForDigit) {
    Expect_portable_equals_charconv();
}

TEST(Number_text, HandWorkedTexts) {
    EXPECT_EQ(Plain_number(4700), "4700");
    // The shorter form wins: "1e-07" takes 5 characters, "0.0000001" takes 9.
    EXPECT_EQ(Plain_number(1e-7), "1e-07");
    EXPECT_EQ(Plain_number(0.1), "0.1");
    EXPECT_EQ(Plain_number(-2.5e20), "-2.5e+20");
    EXPECT_EQ(Portable_plain_number(1e22), "1e+22");
    EXPECT_EQ(Portable_plain_number(123456789012345.0), "123456789012345");
    // Both forms take 7 characters here, "0.00012" and "1.2e-04", and a tie goes to the fixed one.
    EXPECT_EQ(Portable_plain_number(0.00012), "0.00012");
    // Rounding carries into the exponent: 9.9996e+02 cut to three decimals becomes 10.000e+02,
    // which must be written 1.000e+03.
    EXPECT_EQ(Portable_scientific_number(999.96, 3), "1.000e+03");
    EXPECT_EQ(Portable_general_number(4.7e-3, 12), "0.0047");
}

// Without an exponent, and still the same double when read back.
TEST(Number_text, DecimalNumbersHaveNoExponentAndReadBackExactly) {
    const struct {
        double value;
        const char* text;
    } cases[] = {{4700, "4700"},
                 {1e-7, "0.0000001"},
                 {1.5e-9, "0.0000000015"},
                 {1e5, "100000"},
                 {-2.5e20, "-250000000000000000000"},
                 {123.25, "123.25"},
                 {1.0000372340137872e3, "1000.0372340137872"},
                 {0, "0"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(Decimal_number(value), text) << value;
    for (const double value : Sample_values()) {
        if (!std::isfinite(value))
            continue;
        const std::string text = Decimal_number(value);
        ASSERT_EQ(text.find_first_of("eE"), std::string::npos) << text;
        ASSERT_EQ(Read_number(text), value) << text;
    }
}

TEST(Number_text, ReadsOnlyWhatFromCharsReads) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    // The whole text has to be a number, so a leading or trailing space refuses it. A number too
    // large becomes an infinity with its sign and one too small becomes zero; neither is refused.
    // The words "inf" and "nan" are refused, although from_chars itself would take them.
    const Case cases[] = {
        {"1.5", 1.5},
        {"-1.5", -1.5},
        {"2e-3", 2e-3},
        {"2E+3", 2e3},
        {".5", 0.5},
        {"5.", 5.0},
        {"0", 0.0},
        {"1e999", INFINITY},
        {"-1e999", -INFINITY},
        {"1e-999", 0.0},
        {"0.0000000000000000000000000000001e-400", 0.0},
        {"+1", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {".", std::nullopt},
        {"1e", std::nullopt},
        {"1e+", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"0x1p3", std::nullopt},
        {"1,5", std::nullopt},
        {"1.5.2", std::nullopt},
        {"--1", std::nullopt},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(Read_number(text), value) << text;
        EXPECT_EQ(Portable_read_number(text), value) << text;
    }
    // Out of range by digits alone, without an exponent: 400 nines are far above the largest
    // double, about 1.8e308, and the tiny text is 1e-401, far below the smallest subnormal.
    std::string huge(400, '9');
    EXPECT_EQ(Read_number(huge), INFINITY);
    EXPECT_EQ(Portable_read_number(huge), INFINITY);
    const std::string tiny = "0." + std::string(400, '0') + "1";
    EXPECT_EQ(Read_number(tiny), 0.0);
    EXPECT_EQ(Portable_read_number(tiny), 0.0);
}

// The portable functions go through the C library, whose locale may write a decimal comma.
TEST(Number_text, PortableTextsIgnoreAGermanLocale) {
    // Copied into a string because a later setlocale call may overwrite the text the returned
    // pointer refers to.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    // A null result leaves the locale as it was, so skipping here needs no restoring.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "no German locale here";
    Expect_portable_equals_charconv();
    EXPECT_EQ(Portable_read_number("1.5"), 1.5);
    EXPECT_EQ(Portable_read_number("1,5"), std::nullopt);
    // Reached even when the shared comparison fails: an ASSERT returns only from the helper it
    // stands in, not from this test.
    std::setlocale(LC_ALL, before.c_str());
}

} // namespace
} // namespace design
