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

// A design runs only if it runs on every board of its box. Each case was once called running, or
// a stopped one was not flagged: R1 = 36 Ω runs as designed, as the threshold pin draws the
// capacitor below the discharge pin's level, but not with R1 5 % low and a pin that draws
// nothing; 13.3 Ω with 40.2 MΩ is the same, worse; 1 Ω stops outright; the NE555's threshold
// current at its most, 250 nA, holds 5.1 MΩ with 10 µF long past its typical pulse.
TEST(Analysis, ADesignThatStopsAnywhereInItsBoxIsFlaggedAndItsBandSaysSo) {
    design::Conditions ne555;
    ne555.model = design::Timing_model(*design::Chip_named("NE555"), {5, 0.7},
                                       {nullptr, design::Least_rating(5)});
    const design::Tolerances tolerances{5, std::nullopt};
    const struct {
        double r1, r2, c;
        bool may_stop;
    } astables[] = {
        {36, 100e3, 1e-6, true},  {13.3, 40.2e6, 680e-9, true}, {1, 1, 1e-9, true},
        {38, 100e3, 1e-6, false}, {10e3, 10e3, 100e-9, false},
    };
    for (const auto& [r1, r2, c, may_stop] : astables) {
        SCOPED_TRACE(::testing::Message() << r1 << " " << r2 << " " << c);
        const auto a = design::Analyse({r1, r2, c}, design::Circuit::Standard, tolerances, ne555);
        EXPECT_EQ(a.may_stop, may_stop);
        EXPECT_EQ(a.bands.frequency.min == 0, may_stop);
        EXPECT_LE(a.bands.frequency.min, a.timing.frequency);
        EXPECT_GE(a.bands.frequency.max, a.timing.frequency);
        EXPECT_LE(a.bands.duty.min, a.timing.duty);
        EXPECT_GE(a.bands.duty.max, a.timing.duty);
        EXPECT_EQ(design::Band_text(a.bands.frequency, design::Quantity::Frequency)
                      .starts_with("0 Hz (stops) to "),
                  may_stop);
    }
    const auto endless = design::Analyse({1e3, 1}, tolerances, ne555);
    EXPECT_TRUE(endless.may_stop);
    const auto held = design::Analyse({5.1e6, 10e-6}, tolerances, ne555);
    EXPECT_GT(held.pulse_band.max, 117);
}

// Every warning names its true cause, with figures that make its comparison true as printed.
TEST(Analysis, AStoppedTimersWarningsNameWhatStopsIt) {
    auto on = [](const char* chip, double vcc, const char* kind) {
        design::Conditions conditions;
        conditions.model = design::Timing_model(
            *design::Chip_named(chip), {vcc, 0.7},
            {kind ? design::Capacitor_kind_named(kind) : nullptr, design::Least_rating(vcc)});
        return conditions;
    };
    auto texts = [](const std::vector<design::Warning>& warnings) {
        std::string all;
        for (const auto& warning : warnings)
            all += warning.text + "\n";
        return all;
    };
    // A farad of C0G leaks 6.7 mA through its 500 Ω·F: the leakage holds the pulse, not R1.
    const auto leaky = design::Analyse({10e3, 1}, {5, std::nullopt}, on("NE555", 5, "c0g"));
    EXPECT_TRUE(leaky.may_stop);
    EXPECT_NE(texts(leaky.warnings).find("C's leakage may hold the pulse"), std::string::npos);
    EXPECT_EQ(texts(leaky.warnings).find("R1 so small"), std::string::npos)
        << texts(leaky.warnings);
    // The threshold pin at its most takes all that 42 MΩ supply: no leakage is blamed.
    const auto pin = design::Analyse({13.3, 40.2e6, 680e-9}, design::Circuit::Standard,
                                     {5, std::nullopt}, on("NE555", 5, nullptr));
    EXPECT_EQ(texts(pin.warnings).find("C's leakage"), std::string::npos) << texts(pin.warnings);
    EXPECT_EQ(texts(pin.warnings).find("keeps the capacitor below"), std::string::npos);
    EXPECT_NE(texts(pin.warnings).find("only as the threshold pin draws it down"),
              std::string::npos);
    // An astable's leakage term says the timer may stop; the one-shot's, that it may never end.
    const auto astable = design::Analyse({306e3, 1e6, 10e-6}, design::Circuit::Standard,
                                         {5, std::nullopt}, on("TLC555", 5, nullptr));
    ASSERT_TRUE(astable.may_stop);
    EXPECT_EQ(design::Band_terms_text(astable.band_terms).find("never end"), std::string::npos);
    EXPECT_NE(design::Band_terms_text(astable.band_terms).find("may stop the timer"),
              std::string::npos);
    // 3 µA of leakage against the 2.9997 µA that 555.6 kΩ supplies: the figures say which is more.
    const auto close =
        design::Analyse({555.6e3, 10e-6}, {0, std::nullopt}, on("TLC555", 5, nullptr));
    const auto text = texts(close.warnings);
    const auto at = text.find("C's leakage (");
    ASSERT_NE(at, std::string::npos) << text;
    const auto up_to = text.find("up to ", at) + 6, exceeds = text.find(", exceeds the ", at);
    const auto that = text.find(" that", exceeds);
    EXPECT_EQ(text.substr(up_to, exceeds - up_to), "3 \u00B5A") << text;
    EXPECT_EQ(text.substr(exceeds + 14, that - exceeds - 14), "2.9997 \u00B5A") << text;
}

} // namespace
