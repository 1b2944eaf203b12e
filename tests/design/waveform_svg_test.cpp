/*
 * Checks the SVG text of the timing diagrams by searching it for expected words and by reading its
 * numbers back. Waveforms are built from times written by hand, so the pictures are tested without
 * any chip model. One test covers running timers, the other a timer whose low time never ends.
 */
#include "pictures/waveform.h"
#include "pictures/waveform_svg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <regex>
#include <sstream>
#include <string>

namespace {

// Every coordinate of the picture, read back from its text.
std::vector<double> Coordinates(const std::string& svg) {
    std::vector<double> numbers;
    // The pattern is not tied to the start of a name, so any attribute ending in x or y matches
    // too and must begin with a number, or std::stod throws.
    const std::regex attribute(R"re((?:x|y|x1|y1|x2|y2)="([^"]*)")re");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), attribute);
         it != std::sregex_iterator(); ++it)
        numbers.push_back(std::stod((*it)[1]));
    const std::regex points(R"re(points="([^"]*)")re");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), points);
         it != std::sregex_iterator(); ++it) {
        std::string list = (*it)[1];
        // Points come as "x,y" pairs; a comma left in place would end the stream's reading after
        // the first number.
        for (char& c : list)
            if (c == ',')
                c = ' ';
        std::istringstream in(list);
        for (double value; in >> value;)
            numbers.push_back(value);
    }
    return numbers;
}

TEST(Waveform_svg, DrawsInsideItsFrameWithTheTimesWritten) {
    const design::Astable_timing timing{1000, 60, 1e-3, 0.6e-3, 0.4e-3};
    const std::string svg = design::Waveform_svg(design::Astable_waveform(timing));
    EXPECT_NE(svg.find("high 600 \u00B5s"), std::string::npos);
    EXPECT_NE(svg.find("low 400 \u00B5s"), std::string::npos);
    EXPECT_NE(svg.find(">2 ms<"), std::string::npos) << "the axis ends at two periods";
    EXPECT_NE(svg.find("<title>Timing diagram: high 600 \u00B5s, low 400 \u00B5s, period 1 ms"),
              std::string::npos);
    const auto numbers = Coordinates(svg);
    // The loop below would pass on an empty list, so this first proves that the curves' points
    // were found.
    ASSERT_GT(numbers.size(), 200u);
    for (const double n : numbers) {
        EXPECT_TRUE(std::isfinite(n));
        EXPECT_GE(n, 0);
        EXPECT_LE(n, 640);
    }

    const std::string pulse = design::Waveform_svg(design::Monostable_waveform(10e-3));
    EXPECT_NE(pulse.find("pulse 10 ms"), std::string::npos);
}

// Parts that stop the timer give a picture that says so, never coordinates that are no numbers.
TEST(Waveform_svg, SaysSoWhenTheTimerStops) {
    const double never = std::numeric_limits<double>::infinity();
    const design::Astable_timing stopped{0, 0, never, 326e-6, never};
    const std::string svg = design::Waveform_svg(design::Astable_waveform(stopped));
    EXPECT_NE(svg.find("the timer stops with these parts"), std::string::npos);
    // These searches cover the whole text, so no word or attribute name in the picture may contain
    // "nan" or "inf" either.
    EXPECT_EQ(svg.find("nan"), std::string::npos);
    EXPECT_EQ(svg.find("inf"), std::string::npos);
    EXPECT_EQ(svg.find("polyline"), std::string::npos);
}

} // namespace
