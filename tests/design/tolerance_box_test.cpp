/*
 * Checks the worst-case bands and the stopping verdicts against boards worked out one by one. For
 * each chip, supply and set of nominal parts, a test takes the band from Worst_case and the
 * verdict from Runs_throughout or Ends_throughout, then shifts the parts and supply with Level,
 * asks the model for that board through At_corner, and holds the answer to the band with Inside.
 * Boards without a finite time are set against the verdict instead. Counters at the end make sure
 * that enough designs of both kinds were compared.
 */
#include "capacitors/capacitor_kind.h"
#include "chips/chip.h"
#include "chips/tolerance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace design {
namespace {

// The judge: a brute force over the box, every part and the supply at its low end, its value and
// its high end, the current drawn at 17 shares from none to the most. Every board it finds
// running lies within the bands, and one that stops is found by the verdict.
constexpr int Levels = 3;
constexpr int Shares = 16;

// The shifts are percentages: Level(1000, 5, 5, 0) gives 950, level 1 the value itself, and level
// 2 gives 1050.
double Level(double value, double down, double up, int level) {
    return value * (level == 0 ? 1 - down / 100 : level == 1 ? 1 : 1 + up / 100);
}

// To a millionth: the search narrows each extreme far below the four digits a band is shown in.
bool Inside(double value, const Band& band) {
    // The slack scales with the value: 1000 may lie 0.001 outside the band, while 0 gets none. An
    // infinite value would make the slack infinite and pass, so callers test isfinite first.
    const double slack = 1e-6 * std::abs(value);
    return value >= band.min - slack && value <= band.max + slack;
}

struct Chip_at {
    const char* chip;
    double vcc;
};
constexpr Chip_at Chips_checked[] = {{"NE555", 5},  {"NE555", 15},  {"TLC555", 3.3},
                                     {"TLC555", 9}, {"ICM7555", 5}, {"LMC555", 5}};
// Eight values each for R1 and R2, four capacitors, two circuits and six chip entries give 3072
// astable designs, each skipped or tried on up to 3 x 3 x 3 x 3 x 17 = 1377 boards, so longer
// lists soon cost time.
const std::vector<double> Resistors{22, 47, 220, 1e3, 33e3, 1e6, 4.7e6, 22e6};
const std::vector<double> Capacitors{1e-9, 100e-9, 4.7e-6, 100e-6};
// Both tests repeat these figures in their Level calls: 5 % for resistors, 20 % down and up for
// the capacitor, 10 % for the supply. A change in one place alone would compare the bands with a
// different box.
const Part_spread Spread{5, 20, 20, 10};

// The model of the chip with the usual kind of each capacitor.
Timing_model Model(const Chip_at& at) {
    return Timing_model(*Chip_named(at.chip), {at.vcc, 0.7}, Capacitor_choice{nullptr, 16});
}

TEST(Tolerance_box, AstableBandsHoldEveryBoardAndTheNominal) {
    int stopping = 0, checked = 0;
    for (const auto& at : Chips_checked)
        for (const Circuit circuit : {Circuit::Standard, Circuit::Diode})
            for (const double r1 : Resistors)
                for (const double r2 : Resistors)
                    for (const double c : Capacitors) {
                        const Timing_model model = Model(at);
                        const Astable_parts parts{r1, r2, c};
                        const Astable_timing nominal = model.Astable(parts, circuit);
                        // A design whose nominal board already stops has no finite figures to hold
                        // against a band, so it is neither compared nor counted.
                        if (!std::isfinite(nominal.period))
                            continue;
                        const Astable_bands bands = Worst_case(parts, circuit, Spread, model);
                        const bool runs = Runs_throughout(parts, circuit, model, Spread);
                        SCOPED_TRACE(::testing::Message()
                                     << at.chip << " at " << at.vcc << " V, "
                                     << (circuit == Circuit::Diode ? "diode, " : "") << r1 << " "
                                     << r2 << " " << c);
                        ASSERT_TRUE(Inside(nominal.frequency, bands.frequency));
                        ASSERT_TRUE(Inside(nominal.duty, bands.duty));
                        bool stopped = false;
                        for (int i = 0; i < Levels; ++i)
                            for (int j = 0; j < Levels; ++j)
                                for (int k = 0; k < Levels; ++k)
                                    for (int v = 0; v < Levels; ++v)
                                        for (int s = 0; s <= Shares; ++s) {
                                            const Astable_parts board{Level(r1, 5, 5, i),
                                                                      Level(r2, 5, 5, j),
                                                                      Level(c, 20, 20, k)};
                                            // At_corner gets the nominal c, while the board
                                            // carries the shifted one. The cast to double matters:
                                            // in integers s / Shares would be 0 for every s below
                                            // 16, whereas 8 has to give 0.5.
                                            const Astable_timing t =
                                                model
                                                    .At_corner(Level(at.vcc, 10, 10, v),
                                                               double(s) / Shares, c)
                                                    .Astable(board, circuit);
                                            if (!std::isfinite(t.period)) {
                                                stopped = true;
                                                continue;
                                            }
                                            ASSERT_TRUE(Inside(t.frequency, bands.frequency))
                                                << t.frequency << " outside " << bands.frequency.min
                                                << " to " << bands.frequency.max;
                                            ASSERT_TRUE(Inside(t.duty, bands.duty))
                                                << t.duty << " outside " << bands.duty.min << " to "
                                                << bands.duty.max;
                                        }
                        // The equality works both ways: it fails when a board stops against the
                        // verdict, and also when the verdict reports a stop that no board of the
                        // grid shows.
                        ASSERT_EQ(runs, !stopped);
                        if (stopped) {
                            ASSERT_EQ(bands.frequency.min, 0);
                        }
                        stopping += stopped;
                        ++checked;
                    }
    // The grid reaches both kinds of board.
    EXPECT_GT(stopping, 100);
    EXPECT_GT(checked - stopping, 1000);
}

TEST(Tolerance_box, MonostableBandHoldsEveryBoardAndTheNominal) {
    int endless = 0, checked = 0;
    for (const auto& at : Chips_checked)
        for (const double r1 : Resistors)
            for (const double c : Capacitors) {
                const Timing_model model = Model(at);
                const Monostable_parts parts{r1, c};
                const double nominal = model.Pulse(parts);
                if (!std::isfinite(nominal))
                    continue;
                const Band band = Worst_case(parts, Spread, model);
                const bool ends = Ends_throughout(parts, model, Spread);
                SCOPED_TRACE(::testing::Message()
                             << at.chip << " at " << at.vcc << " V, " << r1 << " " << c);
                ASSERT_TRUE(Inside(nominal, band));
                bool never = false;
                for (int i = 0; i < Levels; ++i)
                    for (int k = 0; k < Levels; ++k)
                        for (int v = 0; v < Levels; ++v)
                            for (int s = 0; s <= Shares; ++s) {
                                const double pulse =
                                    model.At_corner(Level(at.vcc, 10, 10, v), double(s) / Shares, c)
                                        .Pulse({Level(r1, 5, 5, i), Level(c, 20, 20, k)});
                                if (!std::isfinite(pulse))
                                    never = true;
                                else
                                    ASSERT_TRUE(Inside(pulse, band)) << pulse;
                            }
                ASSERT_EQ(ends, !never);
                if (never) {
                    // A pulse that never ends opens the band at the top, while its lower end still
                    // binds the boards whose pulse does end.
                    ASSERT_TRUE(std::isinf(band.max));
                }
                endless += never;
                ++checked;
            }
    // Without these floors the test would pass even if every design were skipped. At most 6 x 8 x
    // 4 = 192 designs can be counted here.
    EXPECT_GT(endless, 10);
    EXPECT_GT(checked - endless, 50);
}

} // namespace
} // namespace design
