/*
 * Checks the label that tells whether a resistor text belongs to both E12 and E24 or to E24 alone.
 * Classification goes by exact text, so the tests cover listed values, near misses, and then the
 * whole resistor list against a separately written E12 table.
 */
#include "series.h"
#include "value_lists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace {

TEST(Classify_series, ListedValuesAtBothParitiesAndBothEnds) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"1.0", "E12/E24"},  {"100", "E12/E24"}, {"1000", "E12/E24"}, {"4.7", "E12/E24"},
        {"1.1", "E24 only"}, {"91", "E24 only"}, {"910", "E24 only"}, {"5.1", "E24 only"},
    };
    for (const auto& [text, series] : cases)
        EXPECT_EQ(calc::Classify_series(text), std::optional(series)) << text;
}

TEST(Classify_series, TextsOutsideTheListGiveNothing) {
    // Only the exact list texts count: the same number written otherwise is not in the list.
    for (std::string_view text :
         {"", "series", "2", "1", "10.0", "1000.0", " 1.0", "1.0 ", "330.0", "E12"})
        EXPECT_EQ(calc::Classify_series(text), std::nullopt) << '"' << text << '"';
}

TEST(Classify_series, AgreesWithTheE12SeriesForEveryListedValue) {
    // E12 mantissas, written independently of the list's order.
    const std::array<int, 12> e12{10, 12, 15, 18, 22, 27, 33, 39, 47, 56, 68, 82};
    for (auto text : calc::Resistor_values) {
        // Dropping the point and keeping two digits reduces the decades to one mantissa: 4.7 and
        // 470 both give 47, and 1000 gives 10.
        std::string digits;
        for (char c : text)
            if (c != '.')
                digits += c;
        const int mantissa = std::stoi(digits.substr(0, 2));
        // Being absent from E12 is enough to mean E24 only, because the loop visits listed values
        // and nothing else.
        const bool in_e12 = std::find(e12.begin(), e12.end(), mantissa) != e12.end();
        EXPECT_EQ(calc::Classify_series(text), in_e12 ? "E12/E24" : "E24 only") << text;
    }
}

} // namespace
