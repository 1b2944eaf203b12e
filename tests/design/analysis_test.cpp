#include "chips/analysis.h"
#include "chips/chip.h"

#include <gtest/gtest.h>

namespace {

design::Conditions On_tlc555(double vcc, const design::Capacitor_kind* kind) {
    design::Conditions conditions;
    conditions.model = design::Timing_model(*design::Chip_named("TLC555"), {vcc, 0.7},
                                            {kind, design::Least_rating(vcc)});
    return conditions;
}

// With auto kinds, a part is of the kind its value is usually bought as, and its tolerance and
// drift move its value, never its kind: a 1 µF polyester part 10 % high is no electrolytic, whose
// leakage would stretch its band or call it endless. The judge is the same part with its kind
// named.
TEST(Analysis, AnAutomaticKindIsTheNominalValuesWhateverItsTolerance) {
    const struct {
        double vcc, r1, r2, c;
        const char* kind;
    } cases[] = {
        {9, 910e3, 91e3, 1e-6, "polyester"},
        {3.3, 910e3, 91e3, 1e-6, "polyester"},
        {5, 100e3, 47e3, 10e-9, "c0g"},
    };
    for (const auto& [vcc, r1, r2, c, kind] : cases) {
        SCOPED_TRACE(::testing::Message() << kind << " at " << vcc << " V");
        const auto automatic = On_tlc555(vcc, nullptr);
        const auto named = On_tlc555(vcc, design::Capacitor_kind_named(kind));
        const auto mono = design::Analyse({r1, c}, {5, std::nullopt}, automatic);
        const auto mono_named = design::Analyse({r1, c}, {5, std::nullopt}, named);
        EXPECT_EQ(mono.capacitor.kind->key, kind);
        EXPECT_EQ(mono.pulse_band.max, mono_named.pulse_band.max);
        EXPECT_EQ(mono.may_stop, mono_named.may_stop);
        EXPECT_FALSE(mono.may_stop);
        const auto astable =
            design::Analyse({r1, r2, c}, design::Circuit::Standard, {5, std::nullopt}, automatic);
        const auto astable_named =
            design::Analyse({r1, r2, c}, design::Circuit::Standard, {5, std::nullopt}, named);
        EXPECT_EQ(astable.bands.frequency.min, astable_named.bands.frequency.min);
        EXPECT_EQ(astable.bands.duty.max, astable_named.bands.duty.max);
        EXPECT_EQ(astable.may_stop, astable_named.may_stop);
    }
}

} // namespace
