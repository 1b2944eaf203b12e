#include "chips/chip.h"
#include "reports/results.h"
#include "search/search.h"
#include "values/preferred_series.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>
#include <vector>

namespace {

using design::Series;

// The designer recomputes on every keystroke: E96 resistors from 1 kΩ to 1 MΩ (289 values) and E12
// capacitors from 100 pF to 1000 µF (85 values), the ten best for 1 kHz at 60 %.
struct Parts {
    std::vector<double> resistors = design::Series_values(Series::E96, 1e3, 1e6);
    std::vector<double> capacitors = design::Series_values(Series::E12, 100e-12, 1000e-6);
};

// Each search on the ideal chip, whose timing is the textbook's closed form, and on an NE555 at
// 5 V, the default of every face, whose timing the model works out for every choice tried.
const design::Timing_model Ideal;
const design::Timing_model Ne555(design::Default_chip(), {5, 0.7});

void Search_astable(benchmark::State& state, std::optional<double> duty,
                    const design::Timing_model& model) {
    const Parts parts;
    const design::Astable_target target{1e3, duty, design::Circuit::Standard, model, {}};
    for (auto _ : state)
        benchmark::DoNotOptimize(
            design::Search_astable(target, parts.resistors, parts.capacitors, 10));
}
BENCHMARK_CAPTURE(Search_astable, with_duty, 60.0, Ideal)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Search_astable, frequency_alone, std::nullopt, Ideal)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Search_astable, ne555_with_duty, 60.0, Ne555)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Search_astable, ne555_frequency_alone, std::nullopt, Ne555)
    ->Unit(benchmark::kMicrosecond);

void Search_monostable(benchmark::State& state, const design::Timing_model& model) {
    const Parts parts;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            design::Search_monostable(10e-3, parts.resistors, parts.capacitors, 10, model));
}
BENCHMARK_CAPTURE(Search_monostable, ideal, Ideal)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Search_monostable, ne555, Ne555)->Unit(benchmark::kMicrosecond);

// What a face does on every keystroke with real capacitors: read the request and compute its
// results, the search with each value's usual kind (C0G, film, electrolytic) and its leakage,
// asked at the slow corner whether it may stop, and the ten rows analysed. At most 1 ms.
void Compute_with_capacitor_kinds(benchmark::State& state, design::Mode mode) {
    using design::Entry;
    design::Request_entries entries;
    entries.mode = mode;
    entries[Entry::Frequency] = "1k";
    entries[Entry::Duty] = "60";
    entries[Entry::Pulse] = "10ms";
    entries[Entry::R_series] = "E96";
    entries[Entry::C_series] = "E12";
    entries[Entry::C_min] = "100p";
    entries[Entry::C_max] = "1000u";
    entries[Entry::C_kind] = "auto";
    const auto request = std::get<design::Request>(design::Read_request(entries));
    for (auto _ : state)
        benchmark::DoNotOptimize(design::Compute(request));
}
BENCHMARK_CAPTURE(Compute_with_capacitor_kinds, astable_e96_e12_with_duty, design::Mode::Astable)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Compute_with_capacitor_kinds, monostable_e96_e12, design::Mode::Monostable)
    ->Unit(benchmark::kMicrosecond);

// The worst inputs anyone can give: every value each quantity allows (E192 resistors from 1 mΩ to
// 1 TΩ, 2881 values; E24 capacitors from 1 fF to 1 F, 361 values) and a thousand results; a
// target no part comes near, where every result misses by far more than 100 %; a drawer of 1000
// resistors with more results than capacitors; the slowest targets found for the widest lists on
// an NE555, and two drawers as full as a parts file may be. Each must end within 2 s.
struct Widest {
    std::vector<double> resistors = design::Series_values(Series::E192, 1e-3, 1e12);
    std::vector<double> capacitors = design::Series_values(Series::E24, 1e-15, 1);
};

void Search_widest(benchmark::State& state, std::optional<double> duty,
                   const design::Timing_model& model) {
    const Widest parts;
    const design::Astable_target target{1e3, duty, design::Circuit::Standard, model, {}};
    for (auto _ : state)
        benchmark::DoNotOptimize(
            design::Search_astable(target, parts.resistors, parts.capacitors, 1000));
}
BENCHMARK_CAPTURE(Search_widest, top_1000_at_1kHz, std::nullopt, Ideal)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Search_widest, top_1000_at_1kHz_60, 60.0, Ideal)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Search_widest, ne555_top_1000_at_1kHz, std::nullopt, Ne555)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Search_widest, ne555_top_1000_at_1kHz_60, 60.0, Ne555)
    ->Unit(benchmark::kMillisecond);

void Search_widest_slowest(benchmark::State& state, double frequency, design::Circuit circuit) {
    const Widest parts;
    const design::Astable_target target{frequency, std::nullopt, circuit, Ne555, {}};
    for (auto _ : state)
        benchmark::DoNotOptimize(
            design::Search_astable(target, parts.resistors, parts.capacitors, 1000));
}
BENCHMARK_CAPTURE(Search_widest_slowest, ne555_at_1uHz, 1e-6, design::Circuit::Standard)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Search_widest_slowest, ne555_diode_at_1mHz, 1e-3, design::Circuit::Diode)
    ->Unit(benchmark::kMillisecond);

// Two full drawers: 1000 resistors from 1 mΩ to 1 TΩ and 1000 capacitors from 1 fF to 1 F,
// drawn uniformly on a log scale from a fixed seed, at 1 kHz and, slower, at 1 mHz with a diode.
void Search_full_drawers(benchmark::State& state, double frequency, design::Circuit circuit) {
    std::mt19937 random(1);
    std::uniform_real_distribution<double> decades(0, 15);
    std::vector<double> resistors, capacitors;
    for (int i = 0; i < 1000; ++i) {
        resistors.push_back(1e-3 * std::pow(10.0, decades(random)));
        capacitors.push_back(1e-15 * std::pow(10.0, decades(random)));
    }
    for (auto* values : {&resistors, &capacitors}) {
        std::sort(values->begin(), values->end());
        values->erase(std::unique(values->begin(), values->end()), values->end());
    }
    const design::Astable_target target{frequency, std::nullopt, circuit, Ne555, {}};
    for (auto _ : state)
        benchmark::DoNotOptimize(design::Search_astable(target, resistors, capacitors, 1000));
}
BENCHMARK_CAPTURE(Search_full_drawers, ne555_at_1kHz, 1e3, design::Circuit::Standard)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Search_full_drawers, ne555_diode_at_1mHz, 1e-3, design::Circuit::Diode)
    ->Unit(benchmark::kMillisecond);

void Search_far_target(benchmark::State& state, double frequency) {
    std::vector<double> drawer;
    for (int i = 0; i < 1000; ++i)
        drawer.push_back(1000 + 1000.0 * i);
    const auto capacitors = design::Series_values(Series::E6, 1e-9, 100e-6);
    const design::Astable_target target{frequency, std::nullopt, design::Circuit::Standard, {}, {}};
    for (auto _ : state)
        benchmark::DoNotOptimize(design::Search_astable(target, drawer, capacitors, 1000));
}
BENCHMARK_CAPTURE(Search_far_target, drawer_at_1mHz, 1e-3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Search_far_target, drawer_at_1Hz, 1.0)->Unit(benchmark::kMillisecond);

void Search_monostable_widest(benchmark::State& state) {
    const Widest parts;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            design::Search_monostable(1e5, parts.resistors, parts.capacitors, 1000));
}
BENCHMARK(Search_monostable_widest)->Unit(benchmark::kMillisecond);

// What the search spares: every one of the 7 million combinations, ranked.
void Every_astable_combination(benchmark::State& state) {
    const Parts parts;
    const design::Astable_target target{1e3, 60.0, design::Circuit::Standard, {}, {}};
    for (auto _ : state) {
        std::vector<design::Astable_candidate> best;
        for (double c : parts.capacitors)
            for (double r1 : parts.resistors)
                for (double r2 : parts.resistors) {
                    const design::Astable_parts p{r1, r2, c};
                    const design::Astable_candidate candidate{p, design::Astable_error(p, target)};
                    if (best.size() < 10 || design::Ranked_before(candidate, best.back())) {
                        best.insert(std::upper_bound(best.begin(), best.end(), candidate,
                                                     [](const auto& a, const auto& b) {
                                                         return design::Ranked_before(a, b);
                                                     }),
                                    candidate);
                        if (best.size() > 10)
                            best.pop_back();
                    }
                }
        benchmark::DoNotOptimize(best);
    }
}
BENCHMARK(Every_astable_combination)->Unit(benchmark::kMillisecond);

} // namespace
