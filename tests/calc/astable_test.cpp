/*
 * Checks Calculate_astable both by the texts it returns for display and by the numbers it leaves
 * in the Timer_values passed to it. A table of selections covers the texts, each case starting
 * from fresh values. The remaining tests look at the stored numbers, and two of them pass one
 * Timer_values through successive calls, because what an earlier call stored decides what a later
 * one shows or must leave alone.
 */
#include "astable.h"
#include "units.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using calc::Hertz;
using calc::Kilohertz;
using calc::Microfarads;
using calc::Nanofarads;
using calc::No_selection;

struct Astable_case {
    calc::Astable_selection selection;
    // Empty where the call must give no frequency text at all. A text that is present is compared
    // whole, so the blank that pads " 7.164" to six characters counts too.
    std::optional<std::string> frequency;
    std::string duty;
    std::string R1_series;
    std::string R2_series;
};

TEST(Calculate_astable, ShowsFrequencyDutyAndSeries) {
    const Astable_case cases[] = {
        // The start-up selection: B = 1.44 / 201 kHz.
        Astable_case{
            {"1.0", "100", "1.0", Microfarads, Hertz}, " 7.164", "50.25", "E12/E24", "E12/E24"},
        Astable_case{{"1.0", "100", "1.0", Microfarads, Kilohertz},
                     "0.007164",
                     "50.25",
                     "E12/E24",
                     "E12/E24"},
        Astable_case{
            {"1.0", "1.0", "1.0", Nanofarads, Hertz}, "480000.000", "66.67", "E12/E24", "E12/E24"},
        Astable_case{{"1.0", "1.0", "1.0", Nanofarads, Kilohertz},
                     "480.000000",
                     "66.67",
                     "E12/E24",
                     "E12/E24"},
        Astable_case{
            {"1000", "1000", "1000", Microfarads, Hertz}, " 0.000", "66.67", "E12/E24", "E12/E24"},
        Astable_case{{"1000", "1000", "1000", Microfarads, Kilohertz},
                     "0.000000",
                     "66.67",
                     "E12/E24",
                     "E12/E24"},
        Astable_case{
            {"1.0", "100", "150", Microfarads, Hertz}, " 0.048", "50.25", "E12/E24", "E12/E24"},
        // The duty cycle's extremes.
        Astable_case{
            {"1.0", "1000", "1.0", Microfarads, Hertz}, " 0.720", "50.02", "E12/E24", "E12/E24"},
        Astable_case{
            {"1000", "1.0", "1.0", Microfarads, Hertz}, " 1.437", "99.90", "E12/E24", "E12/E24"},
        Astable_case{
            {"1.1", "910", "4.7", Nanofarads, Hertz}, "168.241", "50.03", "E24 only", "E24 only"},
        // A unit group without a selection leaves the frequency box alone but not the duty cycle.
        Astable_case{{"1.0", "100", "1.0", Microfarads, No_selection},
                     std::nullopt,
                     "50.25",
                     "E12/E24",
                     "E12/E24"}};
    for (const auto& c : cases) {
        const auto& in = c.selection;
        // The expectations below are the same lines for every case, so the trace is what tells
        // which selection failed.
        SCOPED_TRACE(std::string(in.R1_text) + " " + std::string(in.R2_text) + " " +
                     std::string(in.C_text) + " units " + std::to_string(in.C_units) + "/" +
                     std::to_string(in.F_units));
        // Fresh for each case, so that no frequency stored by the case before can show through.
        calc::Timer_values values;
        const auto shown = calc::Calculate_astable(in, values);
        EXPECT_EQ(shown.frequency, c.frequency);
        EXPECT_EQ(shown.duty, c.duty);
        EXPECT_EQ(shown.R1_series, c.R1_series);
        EXPECT_EQ(shown.R2_series, c.R2_series);
    }
}

TEST(Calculate_astable, StoresParsedInputsAndResults) {
    calc::Timer_values values;
    values.T = 42; // a monostable result, not the astable calculation's to change
    calc::Calculate_astable({"4.7", "910", "150", Microfarads, Hertz}, values);
    // Exact comparison is right for the inputs: a correctly read "4.7" is the same double as the
    // literal 4.7. The calculated results below get a tolerance, since their last bits depend on
    // the order of the operations.
    EXPECT_EQ(values.R1, 4.7);
    EXPECT_EQ(values.R2, 910.0);
    EXPECT_EQ(values.C, 150.0);
    EXPECT_EQ(values.R1_code, 0);
    EXPECT_EQ(values.R2_code, 0);
    EXPECT_EQ(values.C_code, 0);
    // 2 R2 + R1 is 1820 + 4.7 = 1824.7 kilohms; with microfarads, 1.44 would give kilohertz, so
    // 1440 gives the hertz selected here, about 0.00526.
    EXPECT_NEAR(values.F, 1440.0 / (1824.7 * 150), 1e-15);
    EXPECT_NEAR(values.Duty_percent, 914.7 / 1824.7 * 100, 1e-12);
    EXPECT_EQ(values.T, 42);
}

TEST(Calculate_astable, WithoutACapacitorUnitTheLastFrequencyIsShownAgain) {
    calc::Timer_values values;
    calc::Calculate_astable({"1.0", "100", "1.0", Microfarads, Hertz}, values);
    // Without a capacitor unit F is not recalculated, nor converted to the newly selected unit:
    // 1440 / 201 = 7.164179 was stored in hertz and keeps that number under kilohertz. The duty
    // cycle needs no capacitor, so it follows the new resistors: 2 / 3 is 66.67 percent.
    const auto shown =
        calc::Calculate_astable({"1.0", "1.0", "1.0", No_selection, Kilohertz}, values);
    EXPECT_EQ(shown.frequency, "7.164179"); // the last F, now written with six decimals
    EXPECT_EQ(shown.duty, "66.67");
}

TEST(Calculate_astable, AnyUnparsableTextLeavesEveryResultUntouched) {
    // One bad text for each of the three inputs: R1 empty, R2 with a trailing letter, C empty.
    for (const calc::Astable_selection& bad : {
             calc::Astable_selection{"", "100", "1.0", Microfarads, Hertz},
             calc::Astable_selection{"1.0", "1.0x", "1.0", Microfarads, Hertz},
             calc::Astable_selection{"1.0", "100", "", Microfarads, Hertz},
         }) {
        calc::Timer_values values;
        // A good calculation first, so that there are results to keep. Its 470 differs from the C
        // of each bad selection, which shows below whether C was stored anew.
        calc::Calculate_astable({"1.0", "100", "470", Microfarads, Hertz}, values);
        const calc::Timer_values before = values;

        const auto shown = calc::Calculate_astable(bad, values);
        EXPECT_FALSE(shown.frequency || shown.duty || shown.R1_series || shown.R2_series);
        EXPECT_EQ(values.F, before.F);
        EXPECT_EQ(values.Duty_percent, before.Duty_percent);
        // The inputs are still stored: the warning check that follows reads this C.
        EXPECT_NE(values.R1_code + values.R2_code + values.C_code, 0);
        // An empty C is stored as 0 rather than leaving the earlier 470, and a bad R1 or R2 does
        // not keep the good "1.0" from being stored.
        EXPECT_EQ(values.C, bad.C_text.empty() ? 0.0 : 1.0);
    }
}

} // namespace
