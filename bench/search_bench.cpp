#include "preferred_series.h"
#include "search.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

using design::Series;

// The designer recomputes on every keystroke: E96 resistors from 1 kΩ to 1 MΩ (289 values) and E12
// capacitors from 100 pF to 1000 µF (85 values), the ten best for 1 kHz at 60 %.
struct Parts {
    std::vector<double> resistors = design::Series_values(Series::E96, 1e3, 1e6);
    std::vector<double> capacitors = design::Series_values(Series::E12, 100e-12, 1000e-6);
};

void Search_astable(benchmark::State& state, std::optional<double> duty) {
    const Parts parts;
    const design::Astable_target target{1e3, duty, design::Circuit::Standard};
    for (auto _ : state)
        benchmark::DoNotOptimize(
            design::Search_astable(target, parts.resistors, parts.capacitors, 10));
}
BENCHMARK_CAPTURE(Search_astable, with_duty, 60.0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Search_astable, frequency_alone, std::nullopt)->Unit(benchmark::kMicrosecond);

void Search_monostable(benchmark::State& state) {
    const Parts parts;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            design::Search_monostable(10e-3, parts.resistors, parts.capacitors, 10));
}
BENCHMARK(Search_monostable)->Unit(benchmark::kMicrosecond);

// What the search spares: every one of the 7 million combinations, ranked.
void Every_astable_combination(benchmark::State& state) {
    const Parts parts;
    const design::Astable_target target{1e3, 60.0, design::Circuit::Standard};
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
