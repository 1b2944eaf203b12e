/*
 * Checks the tables of preferred values against a formula, so that a mistyped entry cannot pass
 * unnoticed, and then the lookups built around them. The formula gives each entry from its
 * position in the series, and a short list holds the positions where the standard differs. Further
 * tests cover nesting between series, ranges that include both ends, the coarsest series holding a
 * value, and names and tolerances.
 */
#include "values/preferred_series.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace {

using design::Series;

// The geometric rule round(10^(i/n)) with the standard's own departures from it, listed here by
// hand: E24's historic two-digit values and E192's 9.20.
TEST(Preferred_series, FollowTheGeometricRuleSaveForTheStandardsExceptions) {
    // Keys are positions counted from 0. In E24, position 10 works out as 10 × 10^(10/24) = 26.1,
    // so 26, where the standard has 27. In E192, position 185 works out as 919, where the standard
    // has 920.
    const std::map<Series, std::map<int, int>> exceptions{
        {Series::E3, {{2, 47}}},
        {Series::E6, {{3, 33}, {4, 47}}},
        {Series::E12, {{5, 27}, {6, 33}, {7, 39}, {8, 47}, {11, 82}}},
        {Series::E24,
         {{10, 27}, {11, 30}, {12, 33}, {13, 36}, {14, 39}, {15, 43}, {16, 47}, {22, 82}}},
        {Series::E48, {}},
        {Series::E96, {}},
        {Series::E192, {{185, 920}}},
    };
    for (const auto& [series, departures] : exceptions) {
        const auto mantissas = design::Series_mantissas(series);
        const int n = static_cast<int>(mantissas.size());
        // Series of up to 24 values are tabulated with two digits, 10 to 99, and the finer ones
        // with three, 100 to 999.
        const int scale = n <= 24 ? 10 : 100;
        for (int i = 0; i < n; ++i) {
            const auto departure = departures.find(i);
            const int expected =
                departure != departures.end()
                    ? departure->second
                    : static_cast<int>(std::lround(scale * std::pow(10.0, double(i) / n)));
            EXPECT_EQ(mantissas[static_cast<std::size_t>(i)], expected)
                << design::Series_name(series) << " value " << i;
        }
    }
}

TEST(Preferred_series, EachTwoAndThreeDigitSeriesNestsInTheNextFiner) {
    // E24 and E48 are not paired: E24's 27, for one, has no 270 in E48.
    for (auto [coarse, fine] : {std::pair{Series::E3, Series::E6},
                                {Series::E6, Series::E12},
                                {Series::E12, Series::E24},
                                {Series::E48, Series::E96},
                                {Series::E96, Series::E192}}) {
        const auto c = design::Series_mantissas(coarse);
        const auto f = design::Series_mantissas(fine);
        // Stops the test on a wrong size, since the loop below would otherwise index past the end
        // of the finer series.
        ASSERT_EQ(f.size(), 2 * c.size());
        for (std::size_t i = 0; i < c.size(); ++i)
            EXPECT_EQ(c[i], f[2 * i]) << design::Series_name(coarse);
    }
}

TEST(Preferred_series, ValuesOverARangeIncludeBothEnds) {
    // Three decades of 96 values and the closing 1 MΩ make 289. In the same way, E12 from 100 pF
    // to 1000 µF is seven decades of 12 and one more, 85.
    const auto e96 = design::Series_values(Series::E96, 1e3, 1e6);
    EXPECT_EQ(e96.size(), 289u);
    EXPECT_EQ(e96.front(), 1e3);
    EXPECT_EQ(e96.back(), 1e6);
    EXPECT_TRUE(std::is_sorted(e96.begin(), e96.end()));
    EXPECT_EQ(design::Series_values(Series::E12, 100e-12, 1000e-6).size(), 85u);
    // Each value is the double nearest its decimal value, as the same text reads.
    const auto e24 = design::Series_values(Series::E24, 4e-9, 5e-9);
    EXPECT_EQ(e24, (std::vector<double>{4.3e-9, 4.7e-9}));
    // E3 goes from 4.7k straight to 10k, so nothing lies between 5k and 9k. A range that runs
    // backwards is empty too, not an error.
    EXPECT_TRUE(design::Series_values(Series::E3, 5e3, 9e3).empty());
    EXPECT_TRUE(design::Series_values(Series::E3, 2e3, 1e3).empty());
}

TEST(Preferred_series, CoarsestSeriesOfAValue) {
    // The match is exact, with no allowance for rounding: 0.1 + 0.2 is a hair above 0.3 and
    // belongs to no series, though 0.3 is an E24 value. 919 is what the geometric rule gives, but
    // the standard's 920 is the one that counts.
    const struct {
        double value;
        std::optional<Series> series;
    } cases[] = {
        {4700, Series::E3},   {1e-9, Series::E3},   {6.8e-6, Series::E6},      {1.2e3, Series::E12},
        {9.1, Series::E24},   {4640, Series::E48},  {102e3, Series::E96},      {4.7e3, Series::E3},
        {101, Series::E192},  {4750, Series::E96},  {920, Series::E192},       {919, std::nullopt},
        {4720, std::nullopt}, {4701, std::nullopt}, {0.1 + 0.2, std::nullopt}, {0, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(design::Coarsest_series(c.value), c.series) << c.value;
}

TEST(Preferred_series, NamesAndTolerances) {
    EXPECT_EQ(design::Series_named("E96"), Series::E96);
    EXPECT_EQ(design::Series_named("e96"), std::nullopt);
    EXPECT_EQ(design::Series_named("E7"), std::nullopt);
    EXPECT_EQ(design::Series_tolerance(Series::E6), 20);
    EXPECT_EQ(design::Series_tolerance(Series::E192), 0.5);
}

} // namespace
