/*
 * Checks the waveforms computed from a timer's times: where each stretch of the output begins and
 * ends, and what voltage the capacitor has there. Voltages are fractions of the supply, so the
 * thresholds are 1/3 and 2/3 whatever the chip runs on.
 */
#include "pictures/waveform.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// 10 kΩ, 4.7 kΩ, 100 nF: high 1.020833 ms, low 0.326389 ms (1.44 / 19.4 kΩ / 100 nF = 742.27 Hz).
TEST(Waveform, AstableSwingsBetweenAThirdAndTwoThirdsOverTwoPeriods) {
    const auto timing = design::Astable({10e3, 4.7e3, 100e-9}, design::Circuit::Standard);
    const auto wave = design::Astable_waveform(timing);
    EXPECT_DOUBLE_EQ(wave.duration, 2 * timing.period);
    ASSERT_EQ(wave.output.size(), 4u);
    ASSERT_EQ(wave.capacitor.size(), 4u);
    // Five edges bound four stretches: stretch i runs from edges[i] to edges[i + 1], high for even
    // i and low for odd i.
    const double edges[] = {0, timing.high, timing.period, timing.period + timing.high,
                            2 * timing.period};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(wave.output[i].start, edges[i]);
        EXPECT_DOUBLE_EQ(wave.output[i].end, edges[i + 1]);
        EXPECT_EQ(wave.output[i].high, i % 2 == 0);
        const auto& stretch = wave.capacitor[i];
        // Each stretch starts at one threshold and ends at the other, where the output flips.
        EXPECT_NEAR(design::Voltage_at(stretch, stretch.start), i % 2 ? 2.0 / 3 : 1.0 / 3, 1e-12);
        EXPECT_NEAR(design::Voltage_at(stretch, stretch.end), i % 2 ? 1.0 / 3 : 2.0 / 3, 1e-12);
    }
    EXPECT_DOUBLE_EQ(wave.high_time, timing.high);
    EXPECT_DOUBLE_EQ(wave.low_time, timing.low);
    EXPECT_FALSE(wave.trigger);
}

TEST(Waveform, MonostableChargesToTwoThirdsDuringThePulse) {
    const double pulse = 1.1 * 91e3 * 10e-6; // 1.001 s
    const auto wave = design::Monostable_waveform(pulse);
    // The trigger is optional and dereferenced next, so the test has to end here if it is absent.
    ASSERT_TRUE(wave.trigger);
    const double start = *wave.trigger, end = start + pulse;
    EXPECT_GT(start, 0);
    EXPECT_GT(wave.duration, end);
    ASSERT_EQ(wave.output.size(), 3u);
    EXPECT_FALSE(wave.output[0].high);
    EXPECT_TRUE(wave.output[1].high);
    EXPECT_DOUBLE_EQ(wave.output[1].start, start);
    EXPECT_DOUBLE_EQ(wave.output[1].end, end);
    EXPECT_FALSE(wave.output[2].high);
    const auto& charging = wave.capacitor[1];
    EXPECT_NEAR(design::Voltage_at(charging, start), 0, 1e-12);
    EXPECT_NEAR(design::Voltage_at(charging, end), 2.0 / 3, 1e-12);
    // The charge follows 1 - exp(-t / RC). It reaches 2/3 at the end, where the exponential is
    // 1/3; half way there it is the square root of that, 0.577, which leaves 0.423.
    EXPECT_NEAR(design::Voltage_at(charging, start + pulse / 2), 1 - 1 / std::sqrt(3.0), 1e-12);
    EXPECT_EQ(design::Voltage_at(wave.capacitor.back(), wave.duration), 0);
}

} // namespace
