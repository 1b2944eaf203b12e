#include "reports/details_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string With_spaces(std::string text) {
    for (std::size_t at = text.find("\u00A0"); at != std::string::npos; at = text.find("\u00A0"))
        text.replace(at, 2, " ");
    return text;
}

// The details say of the bands what the command line's table says: a term that only lengthens
// the pulse is "+", not "±", and a pulse the most leakage may hold has a band that ends in
// "never", not in an infinite number.
TEST(Details_lines, SayTheBandsAsTheTablesDo) {
    design::Conditions conditions;
    conditions.model = design::Timing_model(*design::Chip_named("TLC555"), {3.3, 0.7},
                                            {design::Capacitor_kind_named("electrolytic"), 6.3});
    struct Case {
        double r1, c;
        const char* pulse_line;
    };
    const Case cases[] = {
        {130e3, 68e-6, "capacitor leakage up to 4.284 µA +"},
        {910e3, 10e-6, " to never with "},
    };
    for (const auto& [r1, c, expected] : cases) {
        const auto m = design::Analyse({r1, c}, {}, conditions);
        const auto lines = design::Details_lines(m);
        ASSERT_GE(lines.size(), 3u);
        const std::string pulse = With_spaces(lines[2]);
        ASSERT_TRUE(pulse.starts_with("Pulse")) << pulse;
        EXPECT_NE(pulse.find(expected), std::string::npos) << pulse;
        EXPECT_TRUE(pulse.ends_with(" with " + design::Band_terms_text(m.band_terms))) << pulse;
        EXPECT_EQ(pulse.find("inf"), std::string::npos) << pulse;
        // A figure inside a term never parts from its unit when the line wraps.
        if (c == 68e-6) {
            EXPECT_NE(lines[2].find("up to 4.284\u00A0\u00B5A\u00A0+"), std::string::npos)
                << lines[2];
        }
    }
    // An astable that may stop: its frequency band reads as the command line's, "0 Hz (stops) to …".
    design::Conditions ne555;
    ne555.model = design::Timing_model(*design::Chip_named("NE555"), {5, 0.7}, {nullptr, 6.3});
    const auto a = design::Analyse({36, 100e3, 1e-6}, design::Circuit::Standard, {}, ne555);
    ASSERT_TRUE(a.may_stop);
    const std::string band = design::Band_text(a.bands.frequency, design::Quantity::Frequency);
    ASSERT_TRUE(band.starts_with("0 Hz (stops) to ")) << band;
    const std::string frequency = With_spaces(design::Details_lines(a)[3]);
    EXPECT_NE(frequency.find(", from " + band + " with "), std::string::npos) << frequency;
}

} // namespace
