/*
 * Checks the pulse length and resistor series that a monostable calculation shows, and what it
 * does to the values passed in. The same Timer_values object serves as input and output, so the
 * tests fill it beforehand and compare it afterwards. One text that cannot be parsed must leave
 * the displayed results empty and the earlier period in place.
 */
#include "monostable.h"
#include "units.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using calc::Microfarads;
using calc::Milliseconds;
using calc::Nanofarads;
using calc::No_selection;
using calc::Seconds;

struct Monostable_case {
    calc::Monostable_selection selection;
    // Empty when no time unit is selected. The series is still expected then, because it depends
    // on the text of R1 alone.
    std::optional<std::string> period;
    std::string R1_series;
};

TEST(Calculate_monostable, ShowsPeriodAndSeries) {
    const Monostable_case cases[] = {
        Monostable_case{{"1.0", "1.0", Microfarads, Milliseconds}, " 1.100", "E12/E24"},
        Monostable_case{{"1.0", "1.0", Microfarads, Seconds}, "0.001100", "E12/E24"},
        Monostable_case{{"4.7", "10", Microfarads, Milliseconds}, "51.700", "E12/E24"},
        Monostable_case{{"1000", "1000", Microfarads, Milliseconds}, "1100000.000", "E12/E24"},
        Monostable_case{{"1000", "1000", Microfarads, Seconds}, "1100.000000", "E12/E24"},
        Monostable_case{{"1.0", "1.0", Nanofarads, Milliseconds}, " 0.001", "E12/E24"},
        Monostable_case{{"1.0", "1.0", Nanofarads, Seconds}, "0.000001", "E12/E24"},
        Monostable_case{{"1.1", "1.0", Microfarads, Milliseconds}, " 1.210", "E24 only"},
        Monostable_case{{"1.1", "1.0", Microfarads, No_selection}, std::nullopt, "E24 only"}};
    for (const auto& c : cases) {
        const auto& in = c.selection;
        SCOPED_TRACE(std::string(in.R1_text) + " " + std::string(in.C_text) + " units " +
                     std::to_string(in.C_units) + "/" + std::to_string(in.T_units));
        calc::Timer_values values;
        const auto shown = calc::Calculate_monostable(in, values);
        EXPECT_EQ(shown.period, c.period);
        EXPECT_EQ(shown.R1_series, c.R1_series);
    }
}

TEST(Calculate_monostable, TouchesOnlyR1CAndT) {
    calc::Timer_values values;
    // Distinct non-zero marks in the fields of the other calculation: a stray reset to zero or a
    // recalculation would show up in the comparison.
    values.R2 = 100;
    values.R2_code = 7;
    values.F = 7.164;
    values.Duty_percent = 50.25;
    calc::Timer_values expected = values;
    calc::Calculate_monostable({"4.7", "10", Microfarads, Milliseconds}, values);
    expected.R1 = 4.7;
    expected.C = 10;
    // T is copied from the result so that the comparison covers the other fields exactly. Its own
    // value is checked below with a tolerance: 1.1 x 4.7 x 10 = 51.7.
    expected.T = values.T;
    EXPECT_EQ(values, expected);
    EXPECT_NEAR(values.T, 51.7, 1e-12);
}

TEST(Calculate_monostable, AnyUnparsableTextLeavesEveryResultUntouched) {
    for (const calc::Monostable_selection& bad : {
             calc::Monostable_selection{"", "1.0", Microfarads, Milliseconds},
             calc::Monostable_selection{"4.7", "1..0", Microfarads, Milliseconds},
         }) {
        calc::Timer_values values;
        // A good calculation first leaves a non-zero T, so a bad one that cleared it would be
        // noticed.
        calc::Calculate_monostable({"1.0", "1.0", Microfarads, Milliseconds}, values);
        const double T = values.T;
        const auto shown = calc::Calculate_monostable(bad, values);
        EXPECT_FALSE(shown.period || shown.R1_series);
        EXPECT_EQ(values.T, T);
        EXPECT_NE(values.R1_code + values.C_code, 0);
    }
}

} // namespace
