/*
 * Checks the textbook timer formulas and what is built on them, calling them directly with no chip
 * model. Frequency, duty and pulse are first pinned to worked numbers, then compared with the
 * calculator's own functions over its value lists. The worst-case bands are next rebuilt from
 * those same formulas, so the band test leans on the earlier ones. Last come the analysis results:
 * the series found for a part and the exact warning texts. Parts are given in ohms and farads,
 * duty in percent.
 */
#include "astable.h"
#include "chips/analysis.h"
#include "chips/timer_circuit.h"
#include "monostable.h"
#include "parse_value.h"
#include "value_lists.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using design::Circuit;

// Worked by hand: 10 kΩ, 4.7 kΩ and 100 nF give 1.44 / (19.4 kΩ x 100 nF) = 742.268 Hz, high for
// 14.7 / 19.4 of the period.
TEST(Timer_circuit, AstableByHand) {
    const auto standard = design::Astable({10e3, 4.7e3, 100e-9}, Circuit::Standard);
    EXPECT_NEAR(standard.frequency, 742.2680412, 1e-6);
    EXPECT_NEAR(standard.duty, 75.7731959, 1e-6);
    EXPECT_NEAR(standard.period, 1.347222222e-3, 1e-12);
    // The expected value is 1.47 ms / 1.44. Multiplying by 0.693 gives about 1.0187 ms, outside
    // the 1 ns tolerance, so the high time has to use the same 1.44 as the frequency.
    EXPECT_NEAR(standard.high, 1.0208333e-3, 1e-9); // 0.693 x 14.7 kΩ x 100 nF, with 1.44
    EXPECT_NEAR(standard.high + standard.low, standard.period, 1e-15);

    // The diode takes R2 out of the charging path: 1.44 / (14.7 kΩ x 100 nF), high 10 / 14.7.
    const auto diode = design::Astable({10e3, 4.7e3, 100e-9}, Circuit::Diode);
    EXPECT_NEAR(diode.frequency, 979.5918367, 1e-6);
    EXPECT_NEAR(diode.duty, 68.0272109, 1e-6);
    // With R1 below R2 the duty is 4.7 / 14.7, under the 50 % that (R1 + R2) / (R1 + 2 R2) can't
    // go below.
    EXPECT_NEAR(design::Duty({4.7e3, 10e3, 1e-9}, Circuit::Diode), 31.9727891, 1e-6);
}

TEST(Timer_circuit, MonostableByHand) {
    EXPECT_NEAR(design::Pulse({91e3, 10e-6}), 1.001, 1e-12);
}

// The window shows frequency in Hz with 3 decimals, duty with 2, pulse in ms with 3; for every
// value of its lists the library's results round to the same texts, within half a shown digit.
TEST(Timer_circuit, AgreesWithTheCalculatorWindowOnEveryListValue) {
    for (auto r1_text : calc::Resistor_values)
        for (auto c_text : calc::Capacitor_values) {
            // The list texts are in kilohms and microfarads, hence the factors to ohms and farads.
            const double r1 = calc::Parse_value(r1_text).value * 1e3;
            const double c = calc::Parse_value(c_text).value * 1e-6;
            calc::Timer_values values;
            calc::Calculate_monostable({r1_text, c_text, calc::Microfarads, calc::Milliseconds},
                                       values);
            // The relative term leaves room for floating-point rounding in long pulses: 1001 ms
            // may differ by 0.000501.
            EXPECT_NEAR(design::Pulse({r1, c}) * 1e3, values.T, 0.0005 + 1e-9 * values.T);
            for (auto r2_text : calc::Resistor_values) {
                const double r2 = calc::Parse_value(r2_text).value * 1e3;
                calc::Calculate_astable({r1_text, r2_text, c_text, calc::Microfarads, calc::Hertz},
                                        values);
                const auto timing = design::Astable({r1, r2, c}, Circuit::Standard);
                // ASSERT ends the test at the first mismatch, so one wrong formula doesn't report
                // every combination.
                ASSERT_NEAR(timing.frequency, values.F, 0.0005 + 1e-9 * values.F)
                    << r1_text << " " << r2_text << " " << c_text;
                ASSERT_NEAR(timing.duty, values.Duty_percent, 0.005);
            }
        }
}

// The corners give the band; checked here against every corner of every part, and by hand.
TEST(Tolerance, WorstCaseBandsAreTheExtremesOverAllCorners) {
    const design::Tolerances tolerances{5, 10};
    for (Circuit circuit : {Circuit::Standard, Circuit::Diode}) {
        const design::Astable_parts parts{10e3, 4.7e3, 100e-9};
        const auto bands = design::Worst_case(parts, circuit, tolerances);
        double f_min = 1e300, f_max = 0, d_min = 1e300, d_max = 0;
        // R1 and R2 vary separately because duty depends on their ratio: R1 high with R2 low gives
        // 14.965 / 19.43 = 77.02 %, while both high leaves the nominal 75.77 %.
        for (double a : {0.95, 1.05})
            for (double b : {0.95, 1.05})
                for (double k : {0.9, 1.1}) {
                    const design::Astable_parts corner{parts.r1 * a, parts.r2 * b, parts.c * k};
                    f_min = std::min(f_min, design::Frequency(corner, circuit));
                    f_max = std::max(f_max, design::Frequency(corner, circuit));
                    d_min = std::min(d_min, design::Duty(corner, circuit));
                    d_max = std::max(d_max, design::Duty(corner, circuit));
                }
        // Equality within 4 units in the last place, as the factors may be multiplied in another
        // order.
        EXPECT_DOUBLE_EQ(bands.frequency.min, f_min);
        EXPECT_DOUBLE_EQ(bands.frequency.max, f_max);
        EXPECT_DOUBLE_EQ(bands.duty.min, d_min);
        EXPECT_DOUBLE_EQ(bands.duty.max, d_max);
    }
    // 1.1 x 10 kΩ x 1 µF = 11 ms; with 5 % and 10 %: 11 ms x 0.95 x 0.9 and x 1.05 x 1.1.
    const auto pulse = design::Worst_case(design::Monostable_parts{10e3, 1e-6}, tolerances);
    EXPECT_NEAR(pulse.min, 9.405e-3, 1e-15);
    EXPECT_NEAR(pulse.max, 12.705e-3, 1e-15);
}

TEST(Analysis, NamesEachPartsSeriesAndWarnsOutsideTheDataSheets) {
    const auto fine = design::Analyse({10e3, 4.7e3, 100e-9}, Circuit::Standard, {});
    EXPECT_EQ(fine.r1_series, design::Series::E3);
    EXPECT_EQ(fine.r2_series, design::Series::E3);
    EXPECT_EQ(fine.c_series, design::Series::E3);
    EXPECT_TRUE(fine.warnings.empty());

    // The second row gives about 10 MHz, so it earns two warnings, in this order. R1 of exactly 1
    // kΩ earns none.
    const struct {
        design::Astable_parts parts;
        std::vector<std::string> warnings;
    } cases[] = {
        {{470, 10e3, 10e-9},
         {"R1 below 1 k\u03A9: the discharge transistor sinks about 15 mA at "
          "most at 15 V"}},
        {{1e3, 1e3, 47e-12},
         {"C below 100 pF: a board's stray capacitance is tens of picofarads",
          "frequency above 100 kHz: the simple formula loses accuracy there"}},
        {{1e3, 1e3, 220e-6}, {"C above 100 \u00B5F: capacitors this large are not recommended"}},
        {{10e6, 10.1e6, 1e-6},
         {"R1 + R2 above 20 M\u03A9: the most any data sheet allows, at 15 V (about 3.4 M\u03A9 "
          "at 5 V)"}},
        {{10e6, 10e6, 1e-6}, {}}, // exactly 20 MΩ is still allowed
        {{1e3, 1e3, 4.9e-9}, {}}, // 98 kHz
    };
    // Whole lists are compared, so an extra, missing or reordered warning fails too.
    for (const auto& c : cases)
        EXPECT_EQ(design::Warning_texts(design::Analyse(c.parts, Circuit::Standard, {}).warnings),
                  c.warnings)
            << c.parts.r1 << " " << c.parts.r2 << " " << c.parts.c;

    const auto one_shot = design::Analyse(design::Monostable_parts{22e6, 1e-6}, {});
    ASSERT_EQ(one_shot.warnings.size(), 1u);
    EXPECT_EQ(one_shot.warnings[0].kind, design::Warning_kind::Resistance_large);
    EXPECT_EQ(one_shot.warnings[0].subject, "R1 above 20 M\u03A9");
    EXPECT_EQ(design::Warning_texts(one_shot.warnings),
              (std::vector<std::string>{"R1 above 20 M\u03A9: the most any data sheet allows, at "
                                        "15 V (about 3.4 M\u03A9 at 5 V)"}));
    // The series goes by the digits, 2.2 here, whatever the decade or the warning.
    EXPECT_EQ(one_shot.r1_series, design::Series::E3);
}

} // namespace
