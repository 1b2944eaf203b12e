#include "capacitors/capacitor_kind.h"
#include "chips/chip.h"
#include "search/search.h"
#include "values/preferred_series.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using design::Circuit;
using design::Series;

// The first `top` of all candidates in ranking order.
template <typename Candidate>
std::vector<Candidate> Ranked_top(std::vector<Candidate> all, int top) {
    const auto count = std::min(all.size(), static_cast<std::size_t>(top));
    std::partial_sort(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(count), all.end(),
                      [](const auto& a, const auto& b) { return design::Ranked_before(a, b); });
    all.resize(count);
    return all;
}

// What trying every combination gives: the reference the fast search must equal exactly. A timer
// that stops or a pulse that never ends misses by an infinite error and is no answer; one that
// would with the most leakage ranks after all that would not.
std::vector<design::Astable_candidate> Every_astable(const design::Astable_target& target,
                                                     const std::vector<double>& resistors,
                                                     const std::vector<double>& capacitors,
                                                     int top) {
    std::vector<design::Astable_candidate> all;
    for (double c : capacitors)
        for (double r1 : resistors)
            for (double r2 : resistors) {
                const design::Astable_parts parts{r1, r2, c};
                if (const double error = design::Astable_error(parts, target); std::isfinite(error))
                    all.push_back(
                        {parts, error,
                         design::May_stop(parts, target.circuit, target.model, target.spread)});
            }
    return Ranked_top(std::move(all), top);
}

std::vector<design::Monostable_candidate>
Every_monostable(double pulse, const std::vector<double>& resistors,
                 const std::vector<double>& capacitors, int top,
                 const design::Timing_model& model = {},
                 const design::Spread_by_capacitor& spread = {}) {
    std::vector<design::Monostable_candidate> all;
    for (double c : capacitors)
        for (double r1 : resistors) {
            const design::Monostable_parts parts{r1, c};
            if (const double error = design::Monostable_error(parts, pulse, model);
                std::isfinite(error))
                all.push_back({parts, error, design::May_stop(parts, model, spread)});
        }
    return Ranked_top(std::move(all), top);
}

void Expect_same(const std::vector<design::Astable_candidate>& fast,
                 const std::vector<design::Astable_candidate>& every) {
    ASSERT_EQ(fast.size(), every.size());
    for (std::size_t i = 0; i < fast.size(); ++i) {
        EXPECT_EQ(fast[i].parts.r1, every[i].parts.r1) << "rank " << i;
        EXPECT_EQ(fast[i].parts.r2, every[i].parts.r2) << "rank " << i;
        EXPECT_EQ(fast[i].parts.c, every[i].parts.c) << "rank " << i;
        EXPECT_EQ(fast[i].error, every[i].error) << "rank " << i;
        EXPECT_EQ(fast[i].may_stop, every[i].may_stop) << "rank " << i;
    }
}

void Expect_same(const std::vector<design::Monostable_candidate>& fast,
                 const std::vector<design::Monostable_candidate>& every) {
    ASSERT_EQ(fast.size(), every.size());
    for (std::size_t i = 0; i < fast.size(); ++i) {
        EXPECT_EQ(fast[i].parts.r1, every[i].parts.r1) << "rank " << i;
        EXPECT_EQ(fast[i].parts.c, every[i].parts.c) << "rank " << i;
        EXPECT_EQ(fast[i].error, every[i].error) << "rank " << i;
        EXPECT_EQ(fast[i].may_stop, every[i].may_stop) << "rank " << i;
    }
}

// Random values of a decade range, as a drawer of parts would hold, ascending and unique.
std::vector<double> Drawer(std::mt19937& random, int count, double low, double high) {
    std::uniform_real_distribution<double> exponent(std::log10(low), std::log10(high));
    std::vector<double> values;
    for (int i = 0; i < count; ++i)
        values.push_back(std::round(std::pow(10.0, exponent(random)) / low * 100) * low / 100);
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

// The chips, supplies and capacitors the search is checked with: the textbook formulas, and real
// chips whose timing the model works out, from a slow bipolar part at its lowest supply to a fast
// CMOS part; with the ideal capacitor, and with kinds whose leakage slows the charge or stops it.
struct Chip_case {
    const char* chip;
    double vcc, diode_drop;
    int trials;                 // a real chip's brute force takes longer
    const char* kind = "ideal"; // or "auto"
    double rating = 0;          // V
};

void PrintTo(const Chip_case& c, std::ostream* out) {
    *out << c.chip << " at " << c.vcc << " V, " << c.kind << " capacitors";
}

design::Capacitor_choice Capacitors(const Chip_case& c) {
    return {std::string_view(c.kind) == "auto" ? nullptr : design::Capacitor_kind_named(c.kind),
            c.rating};
}

class Search_against_every_combination : public ::testing::TestWithParam<Chip_case> {
protected:
    const design::Timing_model model =
        design::Chip_named(GetParam().chip)->ideal
            ? design::Timing_model{}
            : design::Timing_model(*design::Chip_named(GetParam().chip),
                                   {GetParam().vcc, GetParam().diode_drop}, Capacitors(GetParam()));
    // Leaky kinds are asked whether they may stop with their resistors 5 % and their capacitors
    // 20 % off, and the supply 10 %.
    const design::Spread_by_capacitor spread =
        std::string_view(GetParam().kind) == "ideal" ? design::Spread_by_capacitor{} : [](double) {
            return design::Part_spread{5, 20, 20, 10};
        };
    const int trials = GetParam().trials;
    std::mt19937 random{555};
    const std::vector<double> resistors = design::Series_values(Series::E24, 1e3, 100e3);
    const std::vector<double> capacitors = design::Series_values(Series::E6, 1e-9, 10e-6);

    double Log_uniform(double low, double high) {
        return std::pow(10.0, std::uniform_real_distribution<double>(std::log10(low),
                                                                     std::log10(high))(random));
    }
};

TEST_P(Search_against_every_combination, FrequencyAlone) {
    for (int trial = 0; trial < trials; ++trial) {
        const design::Astable_target target{Log_uniform(0.1, 200e3), std::nullopt,
                                            trial % 2 ? Circuit::Diode : Circuit::Standard, model,
                                            spread};
        const int top = 1 + trial % 25;
        SCOPED_TRACE(::testing::Message() << "f " << target.frequency << " top " << top);
        Expect_same(design::Search_astable(target, resistors, capacitors, top),
                    Every_astable(target, resistors, capacitors, top));
    }
}

TEST_P(Search_against_every_combination, FrequencyAndDuty) {
    for (int trial = 0; trial < trials; ++trial) {
        const bool diode = trial % 2;
        const double duty = std::uniform_real_distribution<double>(diode ? 5 : 50.5, 99)(random);
        const design::Astable_target target{Log_uniform(0.1, 200e3), duty,
                                            diode ? Circuit::Diode : Circuit::Standard, model,
                                            spread};
        const int top = 1 + trial % 25;
        SCOPED_TRACE(::testing::Message()
                     << "f " << target.frequency << " duty " << duty << " top " << top);
        Expect_same(design::Search_astable(target, resistors, capacitors, top),
                    Every_astable(target, resistors, capacitors, top));
    }
}

TEST_P(Search_against_every_combination, PartsOnHand) {
    for (int trial = 0; trial < trials / 2; ++trial) {
        const auto drawer_r = Drawer(random, 40, 100, 10e6);
        const auto drawer_c = Drawer(random, 15, 10e-12, 1e-3);
        const design::Astable_target target{Log_uniform(1, 100e3),
                                            trial % 3 ? std::optional<double>(70) : std::nullopt,
                                            Circuit::Standard, model, spread};
        Expect_same(design::Search_astable(target, drawer_r, drawer_c, 10),
                    Every_astable(target, drawer_r, drawer_c, 10));
    }
}

// Capacitors on hand that each name their kind and rating: the search's bounds, which weigh
// each capacitor's leakage, still give what every combination gives.
TEST_P(Search_against_every_combination, CapacitorsOnHandNamingTheirKinds) {
    if (model.Ideal())
        GTEST_SKIP() << "the ideal chip takes no leakage";
    const char* kinds[] = {"electrolytic", "tantalum", "polyester", "c0g", "x7r", "y5v"};
    for (int trial = 0; trial < trials / 2; ++trial) {
        const auto drawer_r = Drawer(random, 40, 100, 10e6);
        const auto drawer_c = Drawer(random, 15, 10e-12, 1e-3);
        design::Capacitor_choice::Notes notes;
        for (const double c : drawer_c)
            if (random() % 4 != 0)
                notes.push_back({c, design::Capacitor_kind_named(kinds[random() % 6]),
                                 std::array{0.0, 16.0, 50.0}[random() % 3]});
        design::Capacitor_choice choice = Capacitors(GetParam());
        choice.notes = std::make_shared<const design::Capacitor_choice::Notes>(notes);
        const design::Timing_model noted(model.Chip_used(), model.Supply_used(), choice);
        const design::Astable_target target{Log_uniform(0.01, 100e3),
                                            trial % 3 ? std::optional<double>(70) : std::nullopt,
                                            Circuit::Standard, noted, spread};
        Expect_same(design::Search_astable(target, drawer_r, drawer_c, 10),
                    Every_astable(target, drawer_r, drawer_c, 10));
        const double pulse = Log_uniform(1e-6, 100);
        Expect_same(design::Search_monostable(pulse, drawer_r, drawer_c, 10, noted, spread),
                    Every_monostable(pulse, drawer_r, drawer_c, 10, noted, spread));
    }
}

TEST_P(Search_against_every_combination, Pulse) {
    for (int trial = 0; trial < trials; ++trial) {
        const double pulse = Log_uniform(1e-6, 100);
        const int top = 1 + trial % 30;
        SCOPED_TRACE(::testing::Message() << "pulse " << pulse << " top " << top);
        Expect_same(design::Search_monostable(pulse, resistors, capacitors, top, model, spread),
                    Every_monostable(pulse, resistors, capacitors, top, model, spread));
    }
}

// Targets no part comes near, so that every result misses by 100 % and more, and more results
// than there are capacitors: the pruning must stay exact there too.
TEST_P(Search_against_every_combination, FarTargetsAndManyResults) {
    const auto few_capacitors = design::Series_values(Series::E3, 1e-9, 100e-9);
    for (int trial = 0; trial < trials * 2 / 5; ++trial) {
        const bool diode = trial % 2;
        const double frequency = trial % 3 == 0   ? Log_uniform(1e-6, 1e-3) // far too slow
                                 : trial % 3 == 1 ? Log_uniform(1e8, 1e9)   // far too fast
                                                  : Log_uniform(10, 10e3);
        const std::optional<double> duty =
            trial % 4 < 2 ? std::nullopt : std::optional<double>(diode ? 10 : 99.9);
        const design::Astable_target target{
            frequency, duty, diode ? Circuit::Diode : Circuit::Standard, model, spread};
        const int top = trial % 2 ? 40 : 300;
        SCOPED_TRACE(::testing::Message() << "f " << frequency << " top " << top);
        Expect_same(design::Search_astable(target, resistors, few_capacitors, top),
                    Every_astable(target, resistors, few_capacitors, top));
        const double pulse = trial % 2 ? Log_uniform(1e-9, 1e-7) : Log_uniform(1e3, 1e5);
        SCOPED_TRACE(::testing::Message() << "pulse " << pulse);
        Expect_same(design::Search_monostable(pulse, resistors, few_capacitors, top, model, spread),
                    Every_monostable(pulse, resistors, few_capacitors, top, model, spread));
    }
}

// Resistors down to an ohm: R1 of a few times the discharge transistor's on-resistance lifts the
// discharge pin toward a third of Vcc, where the low time grows without bound. Such R1 can still
// rank, with a tiny capacitor and a large R2 or the other way round.
TEST_P(Search_against_every_combination, ResistorsDownToAnOhm) {
    const auto small = design::Series_values(Series::E12, 1, 1e6);
    const auto wide_c = design::Series_values(Series::E3, 1e-12, 1e-3);
    for (const double frequency : {1e3, 37.0, 20e3, 0.5}) {
        for (const auto duty : {std::optional<double>(), std::optional<double>(75)}) {
            const design::Astable_target target{frequency, duty, Circuit::Standard, model, spread};
            SCOPED_TRACE(::testing::Message() << "f " << frequency);
            Expect_same(design::Search_astable(target, small, wide_c, 30),
                        Every_astable(target, small, wide_c, 30));
        }
    }
}

// Resistors from a milliohm: below about half the discharge transistor's on-resistance the
// monostable's capacitor rests past the threshold and times nothing, and the astable's below
// twice it never discharges. Those are left out, counted, and never hide the answers that run.
TEST_P(Search_against_every_combination, ResistorsFromAMilliohm) {
    const auto tiny = design::Series_values(Series::E6, 1e-3, 1e6);
    const auto wide_c = design::Series_values(Series::E3, 1e-12, 1e-3);
    for (const double pulse : {10e-3, 1e-6, 1.0, 1e3}) {
        SCOPED_TRACE(::testing::Message() << "pulse " << pulse);
        Expect_same(design::Search_monostable(pulse, tiny, wide_c, 30, model, spread),
                    Every_monostable(pulse, tiny, wide_c, 30, model, spread));
    }
    // Many results and a duty: most first guesses stop, and bound nothing.
    for (const double frequency : {1e-3, 1e3, 1e6}) {
        for (const auto circuit : {Circuit::Standard, Circuit::Diode}) {
            for (const int top : {30, 500}) {
                const auto duty = top == 30
                                      ? std::optional<double>()
                                      : std::optional<double>(circuit == Circuit::Diode ? 30 : 60);
                const design::Astable_target target{frequency, duty, circuit, model, spread};
                SCOPED_TRACE(::testing::Message() << "f " << frequency << " top " << top);
                Expect_same(design::Search_astable(target, tiny, wide_c, top),
                            Every_astable(target, tiny, wide_c, top));
            }
        }
    }
    // The count of what does not run, against every combination tried.
    for (const auto circuit : {Circuit::Standard, Circuit::Diode}) {
        std::uint64_t stopped = 0;
        const design::Astable_target target{1e3, std::nullopt, circuit, model, spread};
        for (double c : wide_c)
            for (double r1 : tiny)
                for (double r2 : tiny)
                    stopped += !std::isfinite(
                        design::Astable_error(design::Astable_parts{r1, r2, c}, target));
        EXPECT_EQ(design::Stopped_astables(model, circuit, tiny, wide_c), stopped);
    }
    std::uint64_t endless = 0;
    for (double c : wide_c)
        for (double r1 : tiny)
            endless +=
                !std::isfinite(design::Monostable_error(design::Monostable_parts{r1, c}, 1, model));
    EXPECT_EQ(design::Endless_monostables(model, tiny, wide_c), endless);
    EXPECT_EQ(endless > 0, !model.Ideal());
}

INSTANTIATE_TEST_SUITE_P(
    Chips, Search_against_every_combination,
    ::testing::Values(Chip_case{"ideal", 5, 0.7, 60}, Chip_case{"NE555", 5, 0.7, 20},
                      Chip_case{"NE555", 15, 1.1, 12}, Chip_case{"TLC555", 2.5, 0.3, 12},
                      Chip_case{"LMC555", 12, 0.7, 12}, Chip_case{"NE555", 5, 0.7, 12, "auto", 6.3},
                      Chip_case{"TLC555", 3.3, 0.3, 12, "electrolytic", 16},
                      Chip_case{"ICM7555", 9, 0.7, 8, "tantalum", 10},
                      Chip_case{"LMC555", 12, 0.7, 8, "x7r", 16},
                      Chip_case{"NE555", 15, 1.1, 8, "polypropylene", 25}),
    [](const auto& info) {
        return std::string(info.param.chip) + "_" +
               std::to_string(static_cast<int>(info.param.vcc * 10)) + "dV_" + info.param.kind;
    });

// Exact hits tie at error 0: the smaller C comes first, then the smaller R1, then R2.
TEST(Search, EqualErrorsRankBySmallerCThenR1ThenR2) {
    const std::vector<double> resistors{1e3, 2e3, 4e3};
    const std::vector<double> capacitors{1e-9, 2e-9};
    // 1.44 / ((R1 + 2 R2) C) = 1.44 / 10e-6 for (2k, 4k, 1n), (4k, ... ) and for 2 nF at 5 kΩ:
    // (1k, 2k, 2n).
    const design::Astable_target target{1.44 / 10e-6, std::nullopt, Circuit::Standard, {}, {}};
    const auto best = design::Search_astable(target, resistors, capacitors, 3);
    ASSERT_EQ(best.size(), 3u);
    EXPECT_EQ(best[0].parts.c, 1e-9);
    EXPECT_EQ(best[0].parts.r1, 2e3);
    EXPECT_EQ(best[0].parts.r2, 4e3);
    EXPECT_EQ(best[1].parts.c, 2e-9);
    EXPECT_EQ(best[1].parts.r1, 1e3);
    EXPECT_EQ(best[1].parts.r2, 2e3);
    EXPECT_EQ(best[0].error, 0);
    EXPECT_GT(best[2].error, 0);
    // Fewer combinations than asked for: all of them, ranked.
    EXPECT_EQ(design::Search_astable(target, resistors, capacitors, 1000).size(), 18u);
    EXPECT_TRUE(design::Search_astable(target, {}, capacitors, 10).empty());
}

TEST(Search, ErrorRankTreatsNearlyEqualErrorsAsEqual) {
    EXPECT_EQ(design::Error_rank(0.25), design::Error_rank(0.25 * (1 + 1e-14)));
    EXPECT_LT(design::Error_rank(0.25), design::Error_rank(0.25 * (1 + 1e-10)));
    EXPECT_LT(design::Error_rank(0), design::Error_rank(1e-300));
    EXPECT_LT(design::Error_rank(0.5), design::Error_rank(2));
}

} // namespace
