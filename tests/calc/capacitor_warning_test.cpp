/*
 * Checks Warn_capacitor through a callback that records each message, so that silence is tested as
 * strictly as the warning's wording.
 */
#include "capacitor_warning.h"
#include "units.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Warning_case {
    double C;
    int C_units;
    bool warns;
};

TEST(Warn_capacitor, WarnsOnlyAboveOneHundredMicrofarads) {
    // The limit itself stays silent while 100.0000001 warns. The number 1000 warns in microfarads
    // but not in nanofarads, where it is only 1 microfarad.
    const Warning_case cases[] = {
        {100, calc::Microfarads, false}, {150, calc::Microfarads, true},
        {1000, calc::Microfarads, true}, {100.0000001, calc::Microfarads, true},
        {1000, calc::Nanofarads, false}, {1000, calc::No_selection, false},
        {0, calc::Microfarads, false},   {1.0, calc::Microfarads, false},
    };
    for (const auto& c : cases) {
        std::vector<std::string> shown;
        calc::Warn_capacitor(c.C, c.C_units, [&](std::string_view caption, std::string_view text) {
            shown.push_back(std::string(caption) + "|" + std::string(text));
        });
        // The literal is split after \xB5 because F is a hex digit and would be read as part of
        // the escape.
        const std::vector<std::string> expected =
            c.warns ? std::vector<std::string>{"Warning|Capacitor values larger than 100 "
                                               "\xC2\xB5"
                                               "F are not recommended"}
                    : std::vector<std::string>{};
        EXPECT_EQ(shown, expected) << c.C << " units " << c.C_units;
    }
}

} // namespace
