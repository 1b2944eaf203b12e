/*
 * Times both calculations from the selected texts to the display texts, with inputs that all
 * parse, so the early return is not taken and every step runs.
 */
#include "astable.h"
#include "monostable.h"
#include "timer_values.h"

#include <benchmark/benchmark.h>

namespace {

// One full recalculation as the window makes it: parses, arithmetic, formats and series rules.
void Astable_recalculation(benchmark::State& state) {
    // Shared by all iterations: each pass overwrites the fields it uses and reads no earlier
    // result.
    calc::Timer_values values;
    const calc::Astable_selection selection{"4.7", "910", "150", calc::Microfarads, calc::Hertz};
    for (auto _ : state) {
        auto shown = calc::Calculate_astable(selection, values);
        benchmark::DoNotOptimize(shown);
    }
}
BENCHMARK(Astable_recalculation);

void Monostable_recalculation(benchmark::State& state) {
    calc::Timer_values values;
    // 910 x 1000 x 1.1 gives 1001000 ms, a text longer than its width of 6.
    const calc::Monostable_selection selection{"910", "1000", calc::Microfarads,
                                               calc::Milliseconds};
    for (auto _ : state) {
        auto shown = calc::Calculate_monostable(selection, values);
        benchmark::DoNotOptimize(shown);
    }
}
BENCHMARK(Monostable_recalculation);

} // namespace
