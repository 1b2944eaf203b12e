#include "search/search.h"

#include "search/best_candidates.h"
#include "search/circuit_form.h"
#include "search/first_guess.h"
#include "search/modelled_search.h"

#include <queue>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <tuple>

namespace design {
namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();
// Bounds are widened by this much so that rounding can never leave out a part that ranks.
constexpr double Slack = 1e-9;

// The values in [low, high] of an ascending list.
std::span<const double> Within(std::span<const double> values, double low, double high) {
    if (!(low <= high))
        return {};
    const auto first = std::lower_bound(values.begin(), values.end(), low);
    const auto last = std::upper_bound(first, values.end(), high);
    return {first, last};
}

// The interval of x = value / target that misses the target by at most `error`, widened. Its
// upper end stays finite for errors of 100 % and more, so that those are pruned too.
struct Ratio_range {
    double low, high;
};
Ratio_range Within_error(double error) {
    return {(1 - error) * (1 - Slack), (1 + error) * (1 + Slack)};
}

} // namespace

double Astable_error(const Astable_parts& parts, const Astable_target& target) {
    if (!target.model.Ideal())
        return Astable_error(target.model.Astable(parts, target.circuit), target);
    // The textbook's frequency and duty alone, as fast as the closed-form search needs them.
    Astable_timing timing;
    timing.frequency = Frequency(parts, target.circuit);
    if (target.duty)
        timing.duty = Duty(parts, target.circuit);
    return Astable_error(timing, target);
}

double Astable_error(const Astable_timing& timing, const Astable_target& target) {
    if (!std::isfinite(timing.period))
        return Infinity; // a timer that stops is no answer, however near its figures come
    const double frequency_error = std::abs(timing.frequency - target.frequency) / target.frequency;
    if (!target.duty)
        return frequency_error;
    const double duty_error = std::abs(timing.duty - *target.duty) / *target.duty;
    return std::max(frequency_error, duty_error);
}

double Monostable_error(const Monostable_parts& parts, double pulse, const Timing_model& model) {
    return std::abs(model.Pulse(parts) - pulse) / pulse;
}

std::uint64_t Error_rank(double error) {
    // For non-negative doubles the bit pattern grows with the value; dropping the last 12 of the
    // 52 mantissa bits, rounded, keeps 40 significant bits.
    std::uint64_t bits = 0; // std::bit_cast, which the WebAssembly build's library lacks
    std::memcpy(&bits, &error, sizeof bits);
    return (bits + (1u << 11)) >> 12;
}

namespace {

Part_spread Spread_at(double c, const Spread_by_capacitor& spread) {
    return spread ? spread(c) : Part_spread{0, 0, 0, 0};
}

} // namespace

bool May_stop(const Astable_parts& parts, Circuit circuit, const Timing_model& model,
              const Spread_by_capacitor& spread) {
    return !Runs_throughout(parts, circuit, model, Spread_at(parts.c, spread));
}

bool May_stop(const Monostable_parts& parts, const Timing_model& model,
              const Spread_by_capacitor& spread) {
    return !Ends_throughout(parts, model, Spread_at(parts.c, spread));
}

bool Ranked_before(const Astable_candidate& a, const Astable_candidate& b) {
    return std::tuple(a.may_stop, Error_rank(a.error), a.parts.c, a.parts.r1, a.parts.r2) <
           std::tuple(b.may_stop, Error_rank(b.error), b.parts.c, b.parts.r1, b.parts.r2);
}

bool Ranked_before(const Monostable_candidate& a, const Monostable_candidate& b) {
    return std::tuple(a.may_stop, Error_rank(a.error), a.parts.c, a.parts.r1) <
           std::tuple(b.may_stop, Error_rank(b.error), b.parts.c, b.parts.r1);
}

std::vector<Astable_candidate> Search_astable(const Astable_target& target,
                                              std::span<const double> resistors,
                                              std::span<const double> capacitors, int top) {
    if (resistors.empty() || capacitors.empty() || top <= 0)
        return {};
    if (!target.model.Ideal())
        return Modelled_search_astable(target, resistors, capacitors, top);
    Best<Astable_candidate> best(top);
    const Circuit_form form(target.circuit);
    const double r_least = resistors.front(), r_most = resistors.back();
    const double duty_target = target.duty.value_or(0) / 100;

    const First_guess guess = First_guesses(target, resistors, capacitors, top);
    const double bound = guess.bound;

    // The parts that can still miss f, and duty, by at most `error`: the sum S = R1 + a·R2 with
    // 1.44 / (S·C) close enough to f, the ratio R1 / R2 that gives a close enough duty, and the R2
    // for which some listed R1 meets both.
    struct Limits {
        double sum_low, sum_high, ratio_low = 0, ratio_high = Infinity, r2_low, r2_high;
    };
    auto limits_for = [&](double error, double ideal_sum) {
        Limits l;
        const auto range = Within_error(error);
        l.sum_low = ideal_sum / range.high;
        l.sum_high = error < 1 ? ideal_sum / range.low : Infinity;
        if (target.duty) {
            l.ratio_low = form.Ratio_for(duty_target * range.low);
            l.ratio_high = form.Ratio_for(duty_target * range.high);
        }
        l.r2_low = std::max((l.sum_low - r_most) / form.a, l.sum_low / (l.ratio_high + form.a));
        l.r2_high = std::min((l.sum_high - r_least) / form.a, l.sum_high / (l.ratio_low + form.a));
        return l;
    };

    for (const double c : guess.capacitors) {
        const double ideal_sum = Astable_constant / (target.frequency * c);
        const auto first = limits_for(std::min(bound, best.Worst_error()), ideal_sum);
        for (auto r2 = std::lower_bound(resistors.begin(), resistors.end(), first.r2_low);
             r2 != resistors.end(); ++r2) {
            // The limits tighten as better candidates arrive, so they are taken afresh each time.
            const auto l = limits_for(std::min(bound, best.Worst_error()), ideal_sum);
            if (*r2 > l.r2_high)
                break;
            double r1_low = std::max(l.sum_low - form.a * *r2, l.ratio_low * *r2);
            double r1_high = std::min(l.sum_high - form.a * *r2, l.ratio_high * *r2);
            double limit = std::min(bound, best.Worst_error());
            for (auto r1 = std::lower_bound(resistors.begin(), resistors.end(), r1_low);
                 r1 != resistors.end() && *r1 <= r1_high; ++r1) {
                const Astable_parts parts{*r1, *r2, c};
                best.Offer({parts, Astable_error(parts, target)});
                // A better candidate narrows the R1 still worth trying, also for this R2: without
                // it, a loose first limit would have every R1 tried.
                if (const double now = std::min(bound, best.Worst_error()); now < limit) {
                    limit = now;
                    const auto narrower = limits_for(limit, ideal_sum);
                    r1_low = std::max(narrower.sum_low - form.a * *r2, narrower.ratio_low * *r2);
                    r1_high = std::min(narrower.sum_high - form.a * *r2, narrower.ratio_high * *r2);
                    if (*r1 < r1_low)
                        r1 = std::lower_bound(r1, resistors.end(), r1_low) - 1;
                }
            }
        }
    }
    return std::move(best).Ranked();
}

std::vector<Monostable_candidate> Search_monostable(double pulse, std::span<const double> resistors,
                                                    std::span<const double> capacitors, int top,
                                                    const Timing_model& model,
                                                    const Spread_by_capacitor& spread) {
    if (top <= 0)
        return {};
    if (!model.Ideal())
        return Modelled_search_monostable(pulse, resistors, capacitors, top, model, spread);
    Best<Monostable_candidate> best(top);
    for (double c : capacitors) {
        const double ideal_r1 = pulse / (Monostable_constant * c);
        auto range = Within_error(best.Worst_error());
        for (double r1 : Within(resistors, ideal_r1 * range.low, ideal_r1 * range.high)) {
            if (r1 > ideal_r1 * range.high)
                break;
            const Monostable_parts parts{r1, c};
            best.Offer({parts, Monostable_error(parts, pulse)});
            range = Within_error(best.Worst_error());
        }
    }
    return std::move(best).Ranked();
}

std::uint64_t Stopped_astables(const Timing_model& model, Circuit circuit,
                               std::span<const double> resistors,
                               std::span<const double> capacitors) {
    if (model.Ideal() || resistors.empty())
        return 0;
    // For each R2 the R1 that run are one stretch of the list: a smaller R1 holds the discharge
    // pin above a third of Vcc, a larger one leaves too little for what the threshold pin and
    // the capacitor draw. Capacitors that draw the same run the same: counted once.
    auto first = [&](std::size_t from, auto holds) {
        return static_cast<std::size_t>(
            std::partition_point(resistors.begin() + static_cast<std::ptrdiff_t>(from),
                                 resistors.end(), [&](double r1) { return !holds(r1); }) -
            resistors.begin());
    };
    // Most R2 leave every R1 running: the two ends of the list say so without a search.
    const double least = resistors.front(), most = resistors.back();
    auto running_with = [&](double c) {
        std::uint64_t running = 0;
        for (const double r2 : resistors) {
            const std::size_t low =
                model.Discharges(least, r2, c, circuit)
                    ? 0
                    : first(0, [&](double r1) { return model.Discharges(r1, r2, c, circuit); });
            const std::size_t high = low < resistors.size() && model.Charges({most, r2, c}, circuit)
                                         ? resistors.size()
                                         : first(low, [&](double r1) {
                                               return !model.Charges({r1, r2, c}, circuit);
                                           });
            running += high - low;
        }
        return running;
    };
    const std::uint64_t n = resistors.size();
    std::map<double, std::uint64_t> running_by_current;
    std::uint64_t stopped = 0;
    for (const double c : capacitors) {
        const auto [at, made] = running_by_current.try_emplace(model.Drawn_current(c), 0);
        if (made)
            at->second = running_with(c);
        stopped += n * n - at->second;
    }
    return stopped;
}

std::uint64_t Endless_monostables(const Timing_model& model, std::span<const double> resistors,
                                  std::span<const double> capacitors) {
    std::uint64_t endless = 0;
    for (const double c : capacitors)
        endless += static_cast<std::uint64_t>(
            std::count_if(resistors.begin(), resistors.end(), [&](double r1) {
                return model.Pulse_fault(r1, c) != Timing_model::Endless_pulse::No;
            }));
    return endless;
}

} // namespace design
