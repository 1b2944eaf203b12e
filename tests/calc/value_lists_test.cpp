/*
 * Checks the resistor and capacitor lists entry by entry: their texts, their order, and that the
 * parser reads each one as the number it spells. The resistor list is rebuilt from the 24
 * mantissas rather than copied.
 */
#include "exact_decimal.h"
#include "parse_value.h"
#include "value_lists.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace {

TEST(Value_lists, ResistorsAreThreeDecadesOfE24ThenOneThousand) {
    const std::array<int, 24> e24{10, 11, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30,
                                  33, 36, 39, 43, 47, 51, 56, 62, 68, 75, 82, 91};
    // Three decades of 24 values and the closing 1000 make 73 entries.
    std::array<std::string, 73> expected;
    for (std::size_t i = 0; i < e24.size(); ++i) {
        // One mantissa fills the same place in each decade: 47 gives 4.7 at i, 47 at 24 + i and
        // 470 at 48 + i.
        const std::string m = std::to_string(e24[i]);
        expected[i] = m.substr(0, 1) + "." + m.substr(1);
        expected[24 + i] = m;
        expected[48 + i] = m + "0";
    }
    expected[72] = "1000";
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(calc::Resistor_values[i], expected[i]) << "index " << i;
}

TEST(Value_lists, CapacitorsAreTheFourteenListedValues) {
    const std::array<std::string_view, 14> expected{"1.0", "1.5", "2.2", "3.3", "4.7",
                                                    "10",  "15",  "22",  "47",  "100",
                                                    "150", "220", "470", "1000"};
    EXPECT_EQ(calc::Capacitor_values, expected);
}

TEST(Value_lists, EveryEntryParsesToTheValueItSpells) {
    for (const auto& list : {std::span<const std::string_view>(calc::Resistor_values),
                             std::span<const std::string_view>(calc::Capacitor_values)}) {
        for (auto text : list) {
            const auto parsed = calc::Parse_value(text);
            EXPECT_EQ(parsed.code, 0) << text;
            // A whole number of tenths divided by 10 is rounded once, so 47 / 10 is the same
            // double as 4.7 and exact equality can be asked for.
            EXPECT_EQ(parsed.value, static_cast<double>(test::Tenths(text)) / 10) << text;
        }
    }
}

} // namespace
