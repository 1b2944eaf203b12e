// Every selectable combination against exact rational arithmetic on the list texts, so that the
// shown text is checked against the true value rather than against the program's own formula.
#include "astable.h"
#include "exact_decimal.h"
#include "monostable.h"
#include "value_lists.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using test::Decimal_text;
using test::Is_tie;
using test::Power_of_ten;
using test::Tenths;

// True when `shown` is the correctly rounded text of numerator / denominator; at an exact tie
// either neighbour is correct.
::testing::AssertionResult Rounded_correctly(const std::string& shown, std::int64_t numerator,
                                             std::int64_t denominator, int decimals, int width) {
    // Comparing whole texts checks the padding and the number of decimals along with the digits.
    const std::string down = Decimal_text(numerator, denominator, decimals, width, false);
    if (shown == down)
        return ::testing::AssertionSuccess();
    // At a tie the program's binary arithmetic may land on either side: 10 kilohms with 1.5
    // nanofarads is exactly 0.0165 ms, for which 0.016 and 0.017 both pass.
    if (Is_tie(numerator, denominator) &&
        shown == Decimal_text(numerator, denominator, decimals, width, true))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "shown \"" << shown << "\", expected \"" << down << '"';
}

// One pair of unit selections, with the scale it puts on the result and the decimals its text has.
struct Unit_case {
    int C_units;
    int result_units;
    // The exact result is (list-derived value) * factor_numerator / factor_denominator.
    std::int64_t factor_numerator;
    // Carries scaling down without leaving the integers: nanofarads shown in seconds need 1000 for
    // the capacitor and 1000 for the milliseconds, so 1000000.
    std::int64_t factor_denominator;
    int decimals;
};

// The same list texts go to Calculate_astable and, through Tenths, into an integer fraction, so no
// floating-point rounding enters the expected side.
TEST(Exhaustive, EveryAstableCombinationShowsTheCorrectlyRoundedFrequencyAndDuty) {
    // F = 1.44 / ((2 R2 + R1) C) in kHz for kilohms and microfarads.
    const Unit_case units[] = {
        {calc::Microfarads, calc::Kilohertz, 1, 1, 6},
        {calc::Microfarads, calc::Hertz, 1000, 1, 3},
        {calc::Nanofarads, calc::Kilohertz, 1000, 1, 6},
        {calc::Nanofarads, calc::Hertz, 1000000, 1, 3},
    };
    int checked = 0;
    for (const auto& unit : units) {
        for (auto r1_text : calc::Resistor_values) {
            for (auto r2_text : calc::Resistor_values) {
                for (auto c_text : calc::Capacitor_values) {
                    calc::Timer_values values;
                    const auto shown = calc::Calculate_astable(
                        {r1_text, r2_text, c_text, unit.C_units, unit.result_units}, values);
                    const std::int64_t r1 = Tenths(r1_text);
                    const std::int64_t r2 = Tenths(r2_text);
                    const std::int64_t c = Tenths(c_text);
                    // In tenths: 1.44 / ((2 r2 + r1) / 10 * c / 10) = 144 / ((2 r2 + r1) c).
                    const std::int64_t f_numerator =
                        144 * unit.factor_numerator * Power_of_ten(unit.decimals);
                    // For 1.0, 100 and 1.0 in microfarads and hertz: 144 * 1000 * 1000 / ((2000 +
                    // 10) * 10) = 7164.18 thousandths, shown as " 7.164".
                    const std::int64_t f_denominator = (2 * r2 + r1) * c * unit.factor_denominator;
                    // Ends the test before an empty optional is dereferenced on the next line.
                    ASSERT_TRUE(shown.frequency);
                    ASSERT_TRUE(Rounded_correctly(*shown.frequency, f_numerator, f_denominator,
                                                  unit.decimals, 6))
                        << r1_text << ' ' << r2_text << ' ' << c_text << " units " << unit.C_units
                        << '/' << unit.result_units;
                    ASSERT_TRUE(shown.duty);
                    // The tenths cancel in this ratio; one 100 makes percent and the other moves
                    // two decimals into the integer. For 1.0 and 100: 1010 * 10000 / 2010 =
                    // 5024.9, shown as 50.25. Two decimals already take four characters, so the
                    // width of 3 never pads.
                    ASSERT_TRUE(
                        Rounded_correctly(*shown.duty, (r1 + r2) * 100 * 100, 2 * r2 + r1, 2, 3))
                        << r1_text << ' ' << r2_text;
                    ++checked;
                }
            }
        }
    }
    // Without the count, an empty or shortened value list would pass unnoticed, since the loops
    // would just check less.
    EXPECT_EQ(checked, 73 * 73 * 14 * 4);
}

// Works as the astable test does, but the period grows with the capacitor, so nanofarads enlarge
// the denominator here instead of the numerator.
TEST(Exhaustive, EveryMonostableCombinationShowsTheCorrectlyRoundedPeriod) {
    // T = R1 C 1.1 in ms for kilohms and microfarads.
    const Unit_case units[] = {
        {calc::Microfarads, calc::Seconds, 1, 1000, 6},
        {calc::Microfarads, calc::Milliseconds, 1, 1, 3},
        {calc::Nanofarads, calc::Seconds, 1, 1000000, 6},
        {calc::Nanofarads, calc::Milliseconds, 1, 1000, 3},
    };
    int checked = 0;
    for (const auto& unit : units) {
        for (auto r1_text : calc::Resistor_values) {
            for (auto c_text : calc::Capacitor_values) {
                calc::Timer_values values;
                const auto shown = calc::Calculate_monostable(
                    {r1_text, c_text, unit.C_units, unit.result_units}, values);
                // In tenths: r1 / 10 * c / 10 * 11 / 10.
                const std::int64_t numerator = Tenths(r1_text) * Tenths(c_text) * 11 *
                                               unit.factor_numerator * Power_of_ten(unit.decimals);
                // The 1000 gathers the three divisions by ten. For 1.0 and 1.0 in microfarads and
                // milliseconds: 10 * 10 * 11 * 1000 / 1000 = 1100 thousandths, shown as " 1.100".
                const std::int64_t denominator = 1000 * unit.factor_denominator;
                ASSERT_TRUE(shown.period);
                ASSERT_TRUE(
                    Rounded_correctly(*shown.period, numerator, denominator, unit.decimals, 6))
                    << r1_text << ' ' << c_text << " units " << unit.C_units << '/'
                    << unit.result_units;
                ++checked;
            }
        }
    }
    EXPECT_EQ(checked, 73 * 14 * 4);
}

} // namespace
