#include "chip.h"
#include "datasheet_checks.h"
#include "timing_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace design {
namespace {

bool Mentions(const std::vector<std::string>& warnings, const std::string& words) {
    for (const auto& warning : warnings)
        if (warning.find(words) != std::string::npos)
            return true;
    return false;
}

// Each warning names its true cause, and only that: a timer stopped by a tiny R1 is no fault of
// the threshold current, and one stopped by huge resistors is no fault of the discharge pin.
TEST(Datasheet_warnings, NameTheCauseOfAStoppedTimer) {
    const Timing_model ne555(*Chip_named("NE555"), {5, 0.7});
    struct Case {
        Astable_parts parts;
        const char* said;
        const char* unsaid;
    };
    const Case cases[] = {
        // R1 = 6 Ω lifts the discharge pin above 1/3 Vcc: the capacitor never gets down there.
        {{6, 4.7e3, 100e-9}, "discharge pin stays above 1/3 Vcc", "threshold current"},
        // 200 MΩ in all with the typical threshold current: more than Vcc across them, so the
        // capacitor never charges to 2/3 Vcc.
        {{100e6, 100e6, 1e-9}, "keeps the capacitor below the threshold", "discharge pin stays"},
        // 2 MΩ: 0.1 µA typical moves the timing by a few percent, and no more.
        {{1e6, 1e6, 1e-9}, "moves the timing by", "keeps the capacitor"},
        {{10e3, 4.7e3, 100e-9}, "", "threshold current"},
    };
    for (const auto& [parts, said, unsaid] : cases) {
        const auto warnings = Datasheet_warnings(parts, Circuit::Standard, ne555);
        if (*said) {
            EXPECT_TRUE(Mentions(warnings, said)) << parts.r1 << " " << parts.r2;
        }
        EXPECT_FALSE(Mentions(warnings, unsaid)) << parts.r1 << " " << parts.r2;
    }
}

} // namespace
} // namespace design
