/*
 * Checks the conversion between typed text and numbers in both directions. Read_value takes a text
 * and a Quantity and returns either a double in the base unit or a Value_error with a position and
 * a message; Format_value writes a double with at most four significant digits, a prefix and a
 * unit. Tables cover accepted texts, refused texts and formatted values, and a final sweep feeds
 * formatted text back into the reader. Comparisons are exact, with no tolerance.
 */
#include "values/engineering_value.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace {

using design::Quantity;

// An accepted text and the number it must give, in ohms, farads, hertz or seconds; a percentage
// stays as written, so "60%" is 60 and not 0.6.
struct Reading_case {
    std::string text;
    // Decides which units and code letters the text may use: "2R2" is 2.2 as a resistance but is
    // refused as a capacitance.
    Quantity quantity;
    double value; // the literal is the nearest double to the value the text spells
};

// In the letter code one letter is both the decimal point and the prefix: "4k7" is 4.7 times 1000,
// or 4700, and "k47" is 0.47 times 1000, or 470. Case makes no difference for k, but it does for
// M: "1M5" is 1.5e6 and "1m5" is 1.5e-3. The ohm sign has two code points, U+03A9 and U+2126, and
// both must be read.
TEST(Read_value, ReadsWhatPeopleWrite) {
    const Reading_case cases[] = {
        {"4.7k", Quantity::Resistance, 4700},
        {"4k7", Quantity::Resistance, 4700},
        {"4K7", Quantity::Resistance, 4700},
        {"4700", Quantity::Resistance, 4700},
        {"4.7e3", Quantity::Resistance, 4700},
        {"47 k\u03A9", Quantity::Resistance, 47000},
        {"47k\u2126", Quantity::Resistance, 47000},
        {"2R2", Quantity::Resistance, 2.2},
        {"1M5", Quantity::Resistance, 1.5e6},
        {"1m5", Quantity::Resistance, 1.5e-3}, // m is milli, also in the letter code
        {"220 ohm", Quantity::Resistance, 220},
        {"  10k  ", Quantity::Resistance, 10000},
        {"100n", Quantity::Capacitance, 100e-9},
        {"4n7", Quantity::Capacitance, 4.7e-9},
        {"0.1uF", Quantity::Capacitance, 0.1e-6},
        {"0.1 \u00B5F", Quantity::Capacitance, 0.1e-6},
        {"0.1\u03BCF", Quantity::Capacitance, 0.1e-6}, // the Greek mu stands for micro too
        {"1E-9", Quantity::Capacitance, 1e-9},
        {".47u", Quantity::Capacitance, 0.47e-6},
        {"1.5kHz", Quantity::Frequency, 1500},
        {"1.5 k", Quantity::Frequency, 1500},
        {"2.5e+2Hz", Quantity::Frequency, 250},
        {"10ms", Quantity::Time, 10e-3},
        {"10 m", Quantity::Time, 10e-3},
        {"1.5", Quantity::Time, 1.5},
        {"60%", Quantity::Percent, 60},
        {"60", Quantity::Percent, 60},
        {"59.8 %", Quantity::Percent, 59.8},
        // Nearest double to a value with more digits than a double holds.
        {"0.1000000000000000055511151231257827", Quantity::Time, 0.1},
        // The whole letter code of IEC 60062: the letter where the point would be, on either side.
        {"33R", Quantity::Resistance, 33},
        {"10R", Quantity::Resistance, 10},
        {"R47", Quantity::Resistance, 0.47},
        {"k47", Quantity::Resistance, 470},
        {"M47", Quantity::Resistance, 470e3},
        {"n47", Quantity::Capacitance, 0.47e-9},
        // The prefixes that messages write are read too, and a space may stand before the unit.
        {"1T", Quantity::Resistance, 1e12},
        {"1 T\u03A9", Quantity::Resistance, 1e12},
        {"10f", Quantity::Capacitance, 10e-15},
        {"1k ohm", Quantity::Resistance, 1000},
        {"1k \u03A9", Quantity::Resistance, 1000},
        {"100n F", Quantity::Capacitance, 100e-9},
        // The smallest values each quantity takes.
        {"1m", Quantity::Resistance, 1e-3},
        {"1f", Quantity::Capacitance, 1e-15},
        {"1u", Quantity::Frequency, 1e-6},
        {"1n", Quantity::Time, 1e-9},
        {"0.001", Quantity::Percent, 1e-3},
    };
    for (const auto& c : cases) {
        const auto reading = design::Read_value(c.text, c.quantity);
        // The text after << is evaluated only when the assertion fails, and then the variant holds
        // the error, so this std::get cannot throw. The assertion also guards the std::get<double>
        // below it.
        ASSERT_TRUE(std::holds_alternative<double>(reading))
            << c.text << ": " << std::get<design::Value_error>(reading).message;
        // Exact equality is intended: a reader that rounds the digits first and then multiplies by
        // a rounded prefix can land on a neighbouring double and fail here.
        EXPECT_EQ(std::get<double>(reading), c.value) << c.text;
    }
}

// A text that must be refused, with the place and the full wording of the refusal.
struct Refusal_case {
    std::string text;
    Quantity quantity;
    // Counts characters from 1. It is 0 when the value as a whole is at fault, as for empty, zero,
    // too large or too small, and the message then names no place. It may point one past the end:
    // "1e" has two characters, and its missing exponent digits are at 3.
    int position;
    std::string message;
};

// Values beyond a double's range must still get the right reason: "1e400" is too large, as "2T"
// is, and "1e-400" is too small, not zero, though it would round to zero as a double. A comma gets
// the corrected text as its remedy, "1.5k" for "1,5k". Once a letter has stood for the point, a
// second point or letter is refused, as in "4k7.5" and "1k2k". The upper limit for percentages is
// itself excluded, so "100" is too large.
TEST(Read_value, RefusesWithThePlaceAndTheRemedy) {
    const Refusal_case cases[] = {
        {"1,5k", Quantity::Resistance, 2, "unexpected ',' at character 2: write 1.5k"},
        {"", Quantity::Resistance, 0, "empty: write a resistance such as 4.7k or 4k7"},
        {"   ", Quantity::Capacitance, 0, "empty: write a capacitance such as 100n or 0.1uF"},
        {"abc", Quantity::Resistance, 1,
         "unexpected 'a' at character 1: write a resistance such as 4.7k or 4k7"},
        {"nan", Quantity::Frequency, 1,
         "unexpected 'n' at character 1: write a frequency such as 1.5k or 1.5kHz"},
        {"inf", Quantity::Frequency, 1,
         "unexpected 'i' at character 1: write a frequency such as 1.5k or 1.5kHz"},
        {"-4.7k", Quantity::Resistance, 1, "negative: write a resistance above zero"},
        {"0", Quantity::Resistance, 0, "zero: write a resistance above zero"},
        {"0.000k", Quantity::Resistance, 0, "zero: write a resistance above zero"},
        {"1e400", Quantity::Resistance, 0, "too large: write a resistance of at most 1 T\u03A9"},
        {"1e-400", Quantity::Capacitance, 0, "too small: write a capacitance of at least 1 fF"},
        {"2T", Quantity::Resistance, 0, "too large: write a resistance of at most 1 T\u03A9"},
        // Below what a part can sensibly be: the arithmetic would leave the range of a double.
        {"5e-324", Quantity::Resistance, 0, "too small: write a resistance of at least 1 m\u03A9"},
        {"0.9m", Quantity::Resistance, 0, "too small: write a resistance of at least 1 m\u03A9"},
        {"0.5f", Quantity::Capacitance, 0, "too small: write a capacitance of at least 1 fF"},
        {"1e-300", Quantity::Frequency, 0, "too small: write a frequency of at least 1 \u00B5Hz"},
        {"0.1n", Quantity::Time, 0, "too small: write a time of at least 1 ns"},
        {"1e-300", Quantity::Percent, 0, "too small: write a percentage of at least 0.001 %"},
        // Control characters are echoed as escapes, never as themselves.
        {"1\nk", Quantity::Resistance, 2,
         "unexpected '\\n' at character 2: write a resistance such as 4.7k or 4k7"},
        {"\x1b[2J", Quantity::Resistance, 1,
         "unexpected '\\x1b' at character 1: write a resistance such as 4.7k or 4k7"},
        {"1,5\x07k", Quantity::Resistance, 2, "unexpected ',' at character 2: write 1.5\\x07k"},
        {"R", Quantity::Resistance, 1,
         "unexpected 'R' at character 1: write a resistance such as 4.7k or 4k7"},
        {"1.1", Quantity::Capacitance, 0, "too large: write a capacitance of at most 1 F"},
        {"100", Quantity::Percent, 0, "too large: write a percentage below 100 %"},
        {"1k2k", Quantity::Resistance, 4,
         "unexpected 'k' at character 4: write a resistance such as 4.7k or 4k7"},
        {"4k7.5", Quantity::Resistance, 4,
         "unexpected '.' at character 4: write a resistance such as 4.7k or 4k7"},
        {"1.2.3", Quantity::Time, 4, "unexpected '.' at character 4: write a time such as 10ms"},
        {"10nF", Quantity::Resistance, 4,
         "unexpected unit 'F' at character 4: write a resistance such as 4.7k or 4k7"},
        {"2R2", Quantity::Capacitance, 2,
         "unexpected 'R' at character 2: write a capacitance such as 100n or 0.1uF"},
        {"1e", Quantity::Time, 3,
         "the exponent's digits are missing at character 3: write a "
         "time such as 10ms"},
        {"60k", Quantity::Percent, 3,
         "unexpected 'k' at character 3: write a percentage such as 60 or 60%"},
        // Positions count characters, not bytes: µ takes two bytes.
        {"\u00B5\u00B5", Quantity::Capacitance, 1,
         "unexpected '\u00B5' at character 1: write a capacitance such as 100n or 0.1uF"},
        {"1\u00B5x", Quantity::Capacitance, 3,
         "unexpected 'x' at character 3: write a capacitance such as 100n or 0.1uF"},
    };
    for (const auto& c : cases) {
        const auto reading = design::Read_value(c.text, c.quantity);
        // Stops at the first text that is accepted by mistake, since there is no error to take out
        // and compare.
        ASSERT_TRUE(std::holds_alternative<design::Value_error>(reading)) << c.text;
        const auto& error = std::get<design::Value_error>(reading);
        EXPECT_EQ(error.position, c.position) << c.text;
        EXPECT_EQ(error.message, c.message) << c.text;
    }
}

// Rounding comes before the final choice of prefix: 999.96 Hz to four digits is 1000, written "1
// kHz", while 999.94 stays "999.9 Hz". Trailing zeros are dropped, so 47000 gives "47" and not
// "47.00". The reader's limits do not apply here: 150 % is written, although Read_value takes only
// percentages below 100.
TEST(Format_value, FourSignificantDigitsWithAPrefix) {
    const struct {
        double value;
        Quantity quantity;
        std::string text;
    } cases[] = {
        {1002.3, Quantity::Frequency, "1.002 kHz"},
        {47000, Quantity::Resistance, "47 k\u03A9"},
        {10e-9, Quantity::Capacitance, "10 nF"},
        {59.8, Quantity::Percent, "59.8 %"},
        {999.96, Quantity::Frequency, "1 kHz"}, // rounding carries into the next prefix
        {999.94, Quantity::Frequency, "999.9 Hz"},
        {0.5, Quantity::Time, "500 ms"},
        {1e-3, Quantity::Time, "1 ms"},
        {123.46e-6, Quantity::Time, "123.5 \u00B5s"},
        {2.2, Quantity::Resistance, "2.2 \u03A9"},
        {1e12, Quantity::Resistance, "1 T\u03A9"},
        {1e-15, Quantity::Capacitance, "1 fF"},
        {1e-3, Quantity::Resistance, "1 m\u03A9"},
        {150, Quantity::Percent, "150 %"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(design::Format_value(c.value, c.quantity), c.text) << c.value;
}

// Three digits always fit in the four that Format_value keeps, so nothing may be lost on the way.
// The sweep covers 900 mantissas and 15 exponents, 13,500 values from 100e-5, the 1 mΩ lower
// limit, to 999e9, just under the 1 TΩ upper one. Widening either loop would bring in values that
// Read_value refuses.
TEST(Format_value, ReadsBackAsTheSameDoubleForEveryThreeDigitValue) {
    for (int mantissa = 100; mantissa <= 999; ++mantissa)
        for (int exponent = -5; exponent <= 9; ++exponent) {
            const std::string spelled = std::to_string(mantissa) + "e" + std::to_string(exponent);
            // The starting value is read from text rather than computed, so it is the double
            // nearest to the spelled number, the same one that the rereading must find. For
            // example, "470e1" gives 4700, is written "4.7 kΩ" and must read as 4700 again.
            const double value =
                std::get<double>(design::Read_value(spelled, Quantity::Resistance));
            const auto written = design::Format_value(value, Quantity::Resistance);
            const auto reread = design::Read_value(written, Quantity::Resistance);
            // A refusal ends the sweep at once and shows the written text that could not be read.
            ASSERT_TRUE(std::holds_alternative<double>(reread)) << written;
            EXPECT_EQ(std::get<double>(reread), value) << written;
        }
}

} // namespace
