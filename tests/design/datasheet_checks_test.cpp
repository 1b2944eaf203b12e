#include "chips/chip.h"
#include "chips/datasheet_checks.h"
#include "chips/timing_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace design {
namespace {

bool Mentions(const std::vector<Warning>& warnings, const std::string& words) {
    for (const auto& warning : warnings)
        if (warning.text.find(words) != std::string::npos)
            return true;
    return false;
}

std::vector<Warning_kind> Kinds(const std::vector<Warning>& warnings) {
    std::vector<Warning_kind> kinds;
    for (const auto& warning : warnings)
        kinds.push_back(warning.kind);
    return kinds;
}

// Each warning names its true cause, and only that: a timer stopped by a tiny R1 is no fault of
// the threshold current, and one stopped by huge resistors is no fault of the discharge pin.
TEST(Datasheet_warnings, NameTheCauseOfAStoppedTimer) {
    const Timing_model ne555(*Chip_named("NE555"), {5, 0.7});
    using enum Warning_kind;
    struct Case {
        Astable_parts parts;
        const char* said;
        const char* unsaid;
        std::vector<Warning_kind> kinds;
    };
    const Case cases[] = {
        // R1 = 6 Ω lifts the discharge pin above 1/3 Vcc: the capacitor never gets down there.
        {{6, 4.7e3, 100e-9},
         "discharge pin stays above 1/3 Vcc",
         "threshold current",
         {Timer_stops, R1_small}},
        // 200 MΩ in all with the typical threshold current: more than Vcc across them, so the
        // capacitor never charges to 2/3 Vcc.
        {{100e6, 100e6, 1e-9},
         "keeps the capacitor below the threshold",
         "discharge pin stays",
         {Resistance_large, Threshold_shift}},
        // 2 MΩ: 0.1 µA typical moves the timing by a few percent, and no more.
        {{1e6, 1e6, 1e-9}, "moves the timing by", "keeps the capacitor", {Threshold_shift}},
        {{10e3, 4.7e3, 100e-9}, "", "threshold current", {}},
    };
    for (const auto& [parts, said, unsaid, kinds] : cases) {
        const auto warnings = Datasheet_warnings(parts, Circuit::Standard, ne555);
        if (*said) {
            EXPECT_TRUE(Mentions(warnings, said)) << parts.r1 << " " << parts.r2;
        }
        EXPECT_FALSE(Mentions(warnings, unsaid)) << parts.r1 << " " << parts.r2;
        EXPECT_EQ(Kinds(warnings), kinds) << parts.r1 << " " << parts.r2;
        // A cell's few words begin each whole sentence, but for the stopped timer's.
        for (const auto& warning : warnings)
            EXPECT_TRUE(warning.kind == Timer_stops || warning.kind == Threshold_shift ||
                        warning.text.starts_with(warning.subject + ": "))
                << warning.text;
    }
}

// A stopped timer's figures say what its words say: the duty of an output stuck low is 0 %, of
// one stuck high 100 %, and the current it draws is the steady one, never infinite. From power-up
// the capacitor charges from empty, so a threshold current too large for the resistors keeps the
// output high even where R1 would also hold the discharge pin up.
TEST(Datasheet_warnings, AStoppedTimersFiguresAgreeWithItsWords) {
    const Timing_model ne555(*Chip_named("NE555"), {5, 0.7});
    const struct {
        Astable_parts parts;
        double duty;
        const char* said;
    } cases[] = {
        {{6, 4.7e3, 100e-9}, 0, "the output stays low"},
        {{1, 1, 1e-9}, 0, "the output stays low"}, // the fall overshoots past 2/3 Vcc
        {{100e6, 100e6, 1e-9}, 100, "keeps the capacitor below the threshold"},
        {{6, 200e6, 1e-9}, 100, "keeps the capacitor below the threshold"},
    };
    for (const auto& [parts, duty, said] : cases) {
        const auto timing = ne555.Astable(parts, Circuit::Standard);
        EXPECT_EQ(timing.frequency, 0) << parts.r1 << " " << parts.r2;
        EXPECT_EQ(timing.duty, duty) << parts.r1 << " " << parts.r2;
        EXPECT_TRUE(std::isfinite(ne555.Supply_current(parts, Circuit::Standard)));
        const auto warnings = Datasheet_warnings(parts, Circuit::Standard, ne555);
        EXPECT_TRUE(Mentions(warnings, said)) << parts.r1 << " " << parts.r2;
        EXPECT_FALSE(Mentions(warnings, duty == 0 ? "threshold current" : "stays low"))
            << parts.r1 << " " << parts.r2;
    }
    // The one-shot whose R1 rests the capacitor past the threshold times nothing, and says why.
    const auto one_shot = Datasheet_warnings(Monostable_parts{8.2, 1e-6}, ne555);
    EXPECT_FALSE(std::isfinite(ne555.Pulse({8.2, 1e-6})));
    EXPECT_TRUE(Mentions(one_shot, "no pulse is timed"));
    EXPECT_FALSE(Mentions(one_shot, "threshold current keeps"));
}

} // namespace
} // namespace design
