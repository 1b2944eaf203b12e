#include "search/modelled_search.h"

#include "search/best_candidates.h"
#include "search/circuit_form.h"
#include "search/first_guess.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace design {
namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();
// Bounds are widened by this much so that rounding can never leave out a part that ranks.
constexpr double Slack = 1e-9;
// Below this many times the discharge resistance, R1 is searched apart (see below).
constexpr double Small_r1_factor = 20;

// The periods and duties that miss the target by at most `error`.
struct Window {
    double period_low, period_high;
    double duty_low = 0, duty_high = 100;

    Window(const Astable_target& target, double error) {
        period_low = 1 / (target.frequency * (1 + error)) * (1 - Slack);
        period_high = error < 1 ? 1 / (target.frequency * (1 - error)) * (1 + Slack) : Infinity;
        if (target.duty) {
            duty_low = *target.duty * (1 - error) * (1 - Slack);
            duty_high = *target.duty * (1 + error) * (1 + Slack);
        }
    }
};

// Bounds on the low time that hold for every R1 of the list, rising with R2 and with C. The
// capacitor falls from at least the upper threshold, and from at most where the fastest charge
// overshoots it in the chip's delay; the discharge pin sits at least at ground, at most where the
// smallest R1 lifts it; what the threshold pin and the capacitor draw only speeds the fall.
class Low_time_bounds {
public:
    Low_time_bounds(const Timing_model& model, std::span<const double> resistors)
        : model_(model), resistors_(resistors), vcc_(model.Supply_used().vcc),
          r_least_(resistors.front()) {
        const Chip& chip = model.Chip_used();
        on_ = chip.discharge_resistance;
        delay_ = chip.delay;
        pin_most_ = vcc_ * on_ / (on_ + r_least_);
    }
    // For the resistor of the list at `index`: C times a factor of R2 alone, worked out once for
    // each R2 and what C draws.
    double Least(std::size_t index, double c) const {
        const double current = model_.Drawn_current(c);
        if (current != least_current_) {
            least_current_ = current;
            least_.assign(resistors_.size(), -1);
        }
        double& factor = least_[index];
        if (factor < 0) {
            const double r2 = resistors_[index], drop = current * r2;
            factor = r2 * std::log((vcc_ * 2 / 3 + drop) / (vcc_ / 3 + drop));
        }
        return c * factor + delay_;
    }
    double Most(double r2, double c) const {
        if (pin_most_ >= vcc_ / 3)
            return Infinity;
        if (c != c_) { // one logarithm a capacitor
            const double top = vcc_ - vcc_ / 3 * std::exp(-delay_ / (c * r_least_));
            c_ = c;
            most_ = std::log((top - pin_most_) / (vcc_ / 3 - pin_most_));
        }
        return c * (r2 + on_) * most_ + delay_;
    }
    // The same for the R1 from `r1_least` up only.
    double Most(double r2, double c, double r1_least) const {
        if (r1_least <= r_least_)
            return Most(r2, c);
        const double pin = vcc_ * on_ / (on_ + r1_least);
        if (pin >= vcc_ / 3)
            return Infinity;
        const double top = vcc_ - vcc_ / 3 * std::exp(-delay_ / (c * r1_least));
        return c * (r2 + on_) * std::log((top - pin) / (vcc_ / 3 - pin)) + delay_;
    }

private:
    const Timing_model& model_;
    std::span<const double> resistors_;
    double vcc_, r_least_, on_ = 0, delay_ = 0, pin_most_ = 0;
    mutable std::vector<double> least_;
    mutable double least_current_ = -1, c_ = 0, most_ = 0;
};

// Bounds on the high time for one R2 and C that hold for every R1 up to a most, linear in R1: the
// capacitor charges at least from a third of Vcc toward at most Vcc, through at least R1 (the
// diode circuit) or R1 + R2; and at most from where the fastest fall overshoots, toward Vcc less
// what the threshold pin and the capacitor draw through the most resistance, through R1 + R2.
class High_time_bounds {
public:
    High_time_bounds(const Timing_model& model, Circuit circuit, double r2, double c)
        : c_(c), r2_(r2), through_r2_(circuit == Circuit::Standard ? r2 : 0) {
        const Chip& chip = model.Chip_used();
        vcc_ = model.Supply_used().vcc;
        current_ = model.Drawn_current(c);
        delay_ = chip.delay;
        // The fall overshoots the lower threshold for the delay: by less than the straight line
        // from it at its steepest, which takes no exponential to work out.
        const double target = -current_ * (r2 + chip.discharge_resistance);
        bottom_ = std::max(target, vcc_ / 3 - (vcc_ / 3 - target) * delay_ / (c * r2));
    }
    // The R1 above which the high time alone exceeds `most`.
    double R1_at_most(double most) const {
        return (most - delay_) / (c_ * std::log(2.0)) - through_r2_;
    }
    // The R1, none above `r1_most`, below which the high time cannot reach `least`.
    double R1_at_least(double least, double r1_most) const {
        const double target = vcc_ - current_ * (r1_most + r2_);
        if (target <= vcc_ * 2 / 3)
            return 0;
        const double k = std::log((target - bottom_) / (target - vcc_ * 2 / 3));
        return (least - delay_) / (c_ * k) - r2_;
    }

private:
    double c_, r2_, through_r2_, vcc_ = 0, current_ = 0, delay_ = 0, bottom_ = 0;
};

// The first index in [first, last) where a rising predicate holds, or last.
template <typename Predicate>
std::size_t First_where(std::size_t first, std::size_t last, Predicate holds) {
    while (first < last) {
        const std::size_t middle = first + (last - first) / 2;
        if (holds(middle))
            last = middle;
        else
            first = middle + 1;
    }
    return first;
}

// The same, searching outward from `hint` first: the answer moves little from one R2 to the
// next, so a gallop finds it in a few steps where a bisection of the whole range takes many.
template <typename Predicate>
std::size_t First_where_near(std::size_t first, std::size_t last, std::size_t hint,
                             Predicate holds) {
    if (first >= last)
        return first;
    hint = std::clamp(hint, first, last - 1);
    std::size_t step = 1;
    if (holds(hint)) {
        std::size_t high = hint; // holds here; look below
        while (high > first) {
            const std::size_t low = high - std::min(step, high - first);
            if (!holds(low))
                return First_where(low + 1, high, holds);
            high = low;
            step *= 2;
        }
        return first;
    }
    std::size_t low = hint + 1; // fails at hint; look above
    while (low < last) {
        const std::size_t high = low + std::min(step, last - 1 - low);
        if (holds(high))
            return First_where(low, high, holds);
        if (high == last - 1)
            return last;
        low = high + 1;
        step *= 2;
    }
    return last;
}

// The first index of an ascending list whose value is not below `value` (or, `after`, above it),
// searched outward from `hint`: from one R2 to the next it moves by a few places.
std::size_t Bound_near(std::span<const double> values, double value, std::size_t hint, bool after) {
    auto past = [&](std::size_t i) {
        return after ? values[i] > value : values[i] >= value;
    };
    return First_where_near(0, values.size(), hint, past);
}

} // namespace

std::vector<Astable_candidate> Modelled_search_astable(const Astable_target& target,
                                                       std::span<const double> resistors,
                                                       std::span<const double> capacitors,
                                                       int top) {
    Best<Astable_candidate> best(top);
    const Timing_model& model = target.model;
    const Low_time_bounds low_time(model, resistors);
    const First_guess guess = First_guesses(target, resistors, capacitors, top);
    const double bound = guess.bound; // a plain name: lambdas below capture it
    auto window = [&] {
        return Window(target, std::min(bound, best.Worst_error()));
    };
    // The most the low time may be: all of the period, or what the least duty leaves of it.
    auto most_low = [&](const Window& w) {
        return w.period_high * (1 - w.duty_low / 100);
    };
    // None while any period may do: 0 times an infinite duty would be no number at all.
    auto least_low = [&](const Window& w) {
        return target.duty && w.period_low > 0 ? w.period_low * (1 - w.duty_high / 100) : 0.0;
    };
    const std::size_t n = resistors.size();

    // R1 of a few times the discharge transistor's on-resistance lift the discharge pin toward a
    // third of Vcc: the low time grows without bound there and no closed form keeps up with it.
    // Such R1 are searched apart, by halves, each half bounded by the timings at its ends, where
    // the high time is least and the low time most and the other way round.
    const std::size_t split = First_where(0, n, [&](std::size_t i) {
        return resistors[i] >= Small_r1_factor * model.Chip_used().discharge_resistance;
    });
    // Which of them let the capacitor discharge at all depends on R2, and on C only through what
    // it draws: found once for each R2 and current. Below it the timer stops, and the times at
    // the ends would bound nothing.
    std::vector<std::size_t> first_running(split > 0 ? n : 0, n);
    double running_current = model.Drawn_current(capacitors.front());
    auto running_from = [&](std::size_t j, double c) {
        if (const double current = model.Drawn_current(c); current != running_current) {
            running_current = current;
            std::fill(first_running.begin(), first_running.end(), n);
        }
        if (first_running[j] == n)
            first_running[j] = First_where(0, split, [&](std::size_t i) {
                return model.Discharges(resistors[i], resistors[j], c, target.circuit);
            });
        return first_running[j];
    };
    // Every choice is offered with whether it may stop somewhere in its box.
    auto offer = [&](const Astable_parts& parts, const Astable_timing& timing) {
        const double error = Astable_error(timing, target);
        if (error <= best.Worst_error())
            best.Offer({parts, error, May_stop(parts, target.circuit, model, target.spread)});
    };
    auto search_small_r1 = [&](double r2, double c, std::size_t runs) {
        auto timing = [&](std::size_t i) {
            return model.Astable({resistors[i], r2, c}, target.circuit);
        };
        auto offer_at = [&](std::size_t i, const Astable_timing& t) {
            offer({resistors[i], r2, c}, t);
        };
        auto halves = [&](auto&& self, std::size_t lo, std::size_t hi, const Astable_timing& first,
                          const Astable_timing& last) -> void {
            const Window w = window();
            if (last.high + first.low < w.period_low || first.high + last.low > w.period_high)
                return;
            if (target.duty && (last.duty < w.duty_low || first.duty > w.duty_high))
                return;
            if (hi - lo <= 2) {
                offer_at(lo, first);
                if (hi - lo == 2)
                    offer_at(hi - 1, last);
                return;
            }
            const std::size_t middle = lo + (hi - lo) / 2;
            self(self, lo, middle, first, timing(middle - 1));
            self(self, middle, hi, timing(middle), last);
        };
        halves(halves, runs, split, timing(runs), timing(split - 1));
    };

    for (double c : guess.capacitors) {
        Window w = window();
        if (low_time.Least(0, c) > most_low(w))
            continue; // too large a capacitor for the least low time to fit
        const std::size_t start = First_where(
            0, n, [&](std::size_t i) { return low_time.Most(resistors[i], c) >= least_low(w); });
        // Where the last R2's bracket lay, to start the next one's search near it: the R1 that
        // keeps the period moves as R1 + a·R2 stays, the R1 that keeps the duty as R1 / R2 does.
        double last_r2 = 0, last_lo = 0, last_hi = 0;
        std::size_t last_first = n / 2, last_last = n / 2;
        const double a = Circuit_form(target.circuit).a;
        auto hint = [&](double r1, double r2) {
            if (last_r2 == 0)
                return n / 2;
            const double moved = target.duty ? r1 * r2 / last_r2 : r1 - a * (r2 - last_r2);
            return static_cast<std::size_t>(
                std::lower_bound(resistors.begin(), resistors.end(), moved) - resistors.begin());
        };
        for (std::size_t j = start; j < n; ++j) {
            const double r2 = resistors[j];
            w = window();
            const double low_least_bound = low_time.Least(j, c);
            if (low_least_bound > most_low(w))
                break;
            // The R1 the closed-form bounds leave: few, often none, and no timing taken to know.
            const High_time_bounds high_time(model, target.circuit, r2, c);
            const double r1_most = high_time.R1_at_most(w.period_high - low_least_bound);
            if (r1_most < resistors.front())
                break; // a larger R2 leaves less room still
            if (const std::size_t runs = split > 0 ? running_from(j, c) : split; runs < split) {
                // The closed-form bounds first: the small R1 too slow already at the least of
                // them, or too fast even with the low time at its most.
                const double r1_top = std::min(resistors[split - 1], r1_most);
                if (resistors[runs] <= r1_top &&
                    high_time.R1_at_least(w.period_low - low_time.Most(r2, c, resistors[runs]),
                                          r1_most) <= r1_top)
                    search_small_r1(r2, c, runs);
            }
            const double r1_floor = resistors[std::min(split, n - 1)];
            if (split == n || r1_floor > r1_most)
                continue;
            const double low_most_bound = low_time.Most(r2, c, r1_floor);
            const double r1_least =
                std::max(r1_floor, high_time.R1_at_least(w.period_low - low_most_bound, r1_most));
            const std::size_t first =
                Bound_near(resistors, r1_least * (1 - Slack), last_first, false);
            const std::size_t last = Bound_near(resistors, r1_most * (1 + Slack), last_last, true);
            last_first = first;
            last_last = last;
            if (first >= last)
                continue;
            if (last - first <= 4) {
                for (std::size_t i = first; i < last; ++i) {
                    const Astable_parts parts{resistors[i], r2, c};
                    offer(parts, model.Astable(parts, target.circuit));
                }
                continue;
            }
            // A row's searches come back to the same R1 often; keep the last few timings.
            std::array<std::pair<std::size_t, Astable_timing>, 8> kept;
            kept.fill({n, {}});
            auto timing = [&](std::size_t i) -> const Astable_timing& {
                auto& slot = kept[i % kept.size()];
                if (slot.first != i)
                    slot = {i, model.Astable({resistors[i], r2, c}, target.circuit)};
                return slot.second;
            };
            // The R1 that can still rank. The duty rises with R1; the high time rises with it
            // and the low time falls, so the low times at the ends of the R1 still possible bound
            // the high time a period needs.
            std::size_t lo = first, hi = last;
            if (target.duty) {
                lo = First_where_near(first, last, hint(last_lo, r2),
                                      [&](std::size_t i) { return timing(i).duty >= w.duty_low; });
                hi = First_where_near(lo, last, hint(last_hi, r2),
                                      [&](std::size_t i) { return timing(i).duty > w.duty_high; });
                if (lo == hi)
                    continue;
            }
            // The low times at the ends of what is left bound the high time a period needs; the
            // range narrows, the ends' low times come closer, until it holds still.
            for (int round = 0; round < 4 && lo < hi; ++round) {
                const double low_most = timing(lo).low, low_least = timing(hi - 1).low;
                const bool first_round = round == 0 && !target.duty;
                const std::size_t new_lo = First_where_near(
                    lo, hi, first_round ? hint(last_lo, r2) : lo,
                    [&](std::size_t i) { return timing(i).high >= w.period_low - low_most; });
                const std::size_t new_hi = First_where_near(
                    new_lo, hi, first_round ? hint(last_hi, r2) : hi - 1,
                    [&](std::size_t i) { return timing(i).high > w.period_high - low_least; });
                const bool still = new_lo == lo && new_hi == hi;
                lo = new_lo;
                hi = new_hi;
                if (still)
                    break;
            }
            if (lo < hi) {
                last_r2 = r2;
                last_lo = resistors[lo];
                last_hi = resistors[hi - 1];
            }
            for (std::size_t i = lo; i < hi; ++i)
                offer({resistors[i], r2, c}, timing(i));
        }
    }
    return std::move(best).Ranked();
}

std::vector<Monostable_candidate> Modelled_search_monostable(double pulse,
                                                             std::span<const double> resistors,
                                                             std::span<const double> capacitors,
                                                             int top, const Timing_model& model,
                                                             const Spread_by_capacitor& spread) {
    Best<Monostable_candidate> best(top);
    // Only the R1 whose pulses end, the same for every C; among them the pulse rises with R1.
    using Fault = Timing_model::Endless_pulse;
    const std::size_t first = First_where(0, resistors.size(), [&](std::size_t k) {
        return model.Pulse_fault(resistors[k]) != Fault::Rests_past_threshold;
    });
    const std::size_t last = First_where(first, resistors.size(), [&](std::size_t k) {
        return model.Pulse_fault(resistors[k]) == Fault::Threshold_current;
    });
    resistors = resistors.subspan(first, last - first);
    const std::size_t n = resistors.size();
    if (n == 0)
        return {};
    for (double c : capacitors) {
        const double error = best.Worst_error();
        const double low = pulse * (1 - error) * (1 - Slack);
        // Larger capacitors lengthen the pulse, but a kind that leaks less may follow one that
        // leaks more: each capacitor is weighed on its own.
        if (model.Pulse({resistors.front(), c}) > pulse * (1 + error) * (1 + Slack))
            continue;
        std::size_t i = First_where(0, n, [&](std::size_t k) {
            return model.Pulse({resistors[k], c}) >= low;
        });
        for (; i < n; ++i) {
            const Monostable_parts parts{resistors[i], c};
            const double length = model.Pulse(parts);
            if (!std::isfinite(length) || length > pulse * (1 + best.Worst_error()) * (1 + Slack))
                break; // a larger R1 only lengthens it
            best.Offer({parts, std::abs(length - pulse) / pulse, May_stop(parts, model, spread)});
        }
    }
    return std::move(best).Ranked();
}

} // namespace design
