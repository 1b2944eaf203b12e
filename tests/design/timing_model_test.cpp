#include "chips/chip.h"
#include "chips/timing_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

namespace {

using design::Circuit;
using design::Timing_model;

// A chip with none of the real effects, so that each can be switched on alone and checked
// against its closed form.
design::Chip Bare_chip() {
    design::Chip chip;
    chip.name = "bare";
    chip.vcc_min = 1;
    chip.vcc_max = 20;
    return chip;
}

// The ideal chip keeps the textbook constants the rest of the program and its users rely on.
TEST(Timing_model, IdealChipGivesTheTextbookFormulasExactly) {
    const Timing_model ideal;
    for (Circuit circuit : {Circuit::Standard, Circuit::Diode}) {
        const design::Astable_parts parts{10e3, 4.7e3, 100e-9};
        const auto expected = design::Astable(parts, circuit);
        const auto got = ideal.Astable(parts, circuit);
        EXPECT_EQ(got.frequency, expected.frequency);
        EXPECT_EQ(got.duty, expected.duty);
        EXPECT_EQ(got.high, expected.high);
    }
    EXPECT_EQ(ideal.Pulse({91e3, 10e-6}), design::Pulse({91e3, 10e-6}));
}

// Without delays, currents or on-resistance the capacitor swings between a third and two thirds
// of the supply: ln 2 per half, ln 3 for the pulse. With the diode's drop the high time is
// R1·C·ln((2·Vcc − 3·Vd) / (Vcc − 3·Vd)): 1.0022·R1·C at 5 V with 0.7 V, 44 % above ln 2.
TEST(Timing_model, BareChipMatchesTheClosedForms) {
    const auto chip = Bare_chip();
    const Timing_model model(chip, {5, 0.7});
    const double r1 = 10e3, r2 = 22e3, c = 100e-9;
    const auto standard = model.Astable({r1, r2, c}, Circuit::Standard);
    EXPECT_NEAR(standard.high, (r1 + r2) * c * std::log(2), 1e-15);
    EXPECT_NEAR(standard.low, r2 * c * std::log(2), 1e-15);
    const auto diode = model.Astable({r1, r2, c}, Circuit::Diode);
    EXPECT_NEAR(diode.high, r1 * c * std::log((10 - 2.1) / (5 - 2.1)), 1e-15);
    EXPECT_NEAR(diode.high / (r1 * c), 1.0022, 1e-4);
    EXPECT_NEAR(diode.low, r2 * c * std::log(2), 1e-15);
    EXPECT_NEAR(model.Pulse({r1, c}), r1 * c * std::log(3), 1e-15);
}

// When R2 is so small that it carries R1's current with less than the diode's drop across it,
// the diode stops conducting before the threshold, from Vcc − Vd·(R1 + R2)/R2 on; with R2 far
// below R1 the diode never conducts, and the circuit times as the standard one.
TEST(Timing_model, DiodeStopsConductingWhenR2CarriesTheCurrent) {
    const auto chip = Bare_chip();
    const Timing_model model(chip, {5, 0.7});
    const double r1 = 10e3, r2 = 1e3, c = 100e-9;
    EXPECT_DOUBLE_EQ(model.Astable({r1, r2, c}, Circuit::Diode).high,
                     model.Astable({r1, r2, c}, Circuit::Standard).high);
    // With R1 = 7 kΩ and R2 = 4.9 kΩ / 1.3 the diode conducts up to 3 V, R2 from there on.
    const double r2_switching = 4.9e3 / 1.3, level = 3;
    const double expected = 7e3 * c * std::log((4.3 - 5.0 / 3) / (4.3 - level)) +
                            (7e3 + r2_switching) * c * std::log((5 - level) / (5 - 10.0 / 3));
    EXPECT_NEAR(model.Astable({7e3, r2_switching, c}, Circuit::Diode).high, expected, 1e-15);
}

// TI's correction for the delays: the capacitor overshoots each threshold for the delay, so
// t_high = C·(RA + RB)·ln(3 − exp(−td / (C·RB))) + td and t_low = C·RB·ln(3 − exp(−td /
// (C·(RA + RB)))) + td.
TEST(Timing_model, DelaysOvershootTheThresholdsAsTheDataSheetSays) {
    auto chip = Bare_chip();
    chip.delay = 150e-9;
    const Timing_model model(chip, {5, 0.7});
    const double ra = 1e3, rb = 1e3, c = 1e-9, td = 150e-9;
    const auto timing = model.Astable({ra, rb, c}, Circuit::Standard);
    EXPECT_NEAR(timing.high, c * (ra + rb) * std::log(3 - std::exp(-td / (c * rb))) + td, 1e-18);
    EXPECT_NEAR(timing.low, c * rb * std::log(3 - std::exp(-td / (c * (ra + rb)))) + td, 1e-18);
}

// The threshold pin draws its current through the timing resistor: the capacitor charges toward
// Vcc − I·R. A current that leaves less than two thirds of Vcc stops the timer.
TEST(Timing_model, ThresholdCurrentLowersTheChargingTarget) {
    auto chip = Bare_chip();
    chip.threshold_current = 250e-9;
    const Timing_model model(chip, {5, 0.7});
    const double r = 4e6, c = 1e-9, target = 5 - 250e-9 * r;
    EXPECT_NEAR(model.Pulse({r, c}), r * c * std::log(target / (target - 10.0 / 3)), 1e-15);
    EXPECT_TRUE(std::isinf(model.Pulse({7e6, c})));
    const auto stuck = model.Astable({3.5e6, 3.5e6, c}, Circuit::Standard);
    EXPECT_EQ(stuck.frequency, 0);
    EXPECT_NEAR(Timing_model(chip, {5, 0.7}).Without_threshold_current().Pulse({r, c}),
                r * c * std::log(3), 1e-15);
}

// The discharge pin sits at Vcc·Ron / (R1 + Ron) while R1 feeds it: the capacitor falls toward
// that through R2 + Ron∥R1, and the one-shot starts from it.
TEST(Timing_model, DischargePinSitsAboveGround) {
    auto chip = Bare_chip();
    chip.discharge_resistance = 20;
    const Timing_model model(chip, {5, 0.7});
    const double r1 = 1e3, r2 = 47e3, c = 10e-9;
    const double pin = 5 * 20 / 1020.0, through = r2 + 20 * r1 / 1020.0;
    EXPECT_NEAR(model.Astable({r1, r2, c}, Circuit::Standard).low,
                through * c * std::log((10.0 / 3 - pin) / (5.0 / 3 - pin)), 1e-15);
    EXPECT_NEAR(model.Pulse({r1, c}), r1 * c * std::log((5 - pin) / (5 - 10.0 / 3)), 1e-15);
}

// What the real-chip search relies on, over every chip, both circuits and a wide spread of
// parts: as R1 grows the high time grows, the low time shrinks and the duty grows; the pulse
// grows with R1 and with C.
TEST(Timing_model, TimesMoveOneWayWithR1) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> decade(0, 1);
    auto value = [&](double low, double decades) {
        return low * std::pow(10, decades * decade(random));
    };
    for (const auto& chip : design::Chips()) {
        if (chip.ideal)
            continue;
        for (double vcc : {chip.vcc_min, 5.0, chip.vcc_max}) {
            const Timing_model model(chip, {vcc, std::min(0.7, vcc / 3.5)});
            for (int trial = 0; trial < 3000; ++trial) {
                const double r1 = value(10, 6), r2 = value(10, 6), c = value(1e-12, 8);
                const double bigger = r1 * (1 + value(1e-6, 6) * 1e-3);
                SCOPED_TRACE(std::string(chip.name) + " " + std::to_string(vcc) + " V, R1 " +
                             std::to_string(r1) + " R2 " + std::to_string(r2) + " C " +
                             std::to_string(c));
                for (Circuit circuit : {Circuit::Standard, Circuit::Diode}) {
                    const auto a = model.Astable({r1, r2, c}, circuit);
                    const auto b = model.Astable({bigger, r2, c}, circuit);
                    if (!std::isfinite(b.high))
                        continue;
                    EXPECT_GE(b.high, a.high);
                    EXPECT_LE(b.low, a.low);
                    EXPECT_GE(b.duty, a.duty);
                }
                EXPECT_GE(model.Pulse({bigger, c}), model.Pulse({r1, c}));
                EXPECT_GE(model.Pulse({r1, c * 1.001}), model.Pulse({r1, c}));
            }
        }
    }
}

} // namespace
