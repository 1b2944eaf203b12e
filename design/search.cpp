#include "search.h"

#include <queue>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <tuple>

namespace design {
namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();
// Bounds are widened by this much so that rounding can never leave out a part that ranks.
constexpr double Slack = 1e-9;

// The best `top` candidates seen so far, the worst of them on top.
template <typename Candidate> class Best {
public:
    explicit Best(int top) : top_(static_cast<std::size_t>(top)) {}

    void Offer(const Candidate& candidate) {
        if (heap_.size() < top_) {
            heap_.push(candidate);
        } else if (Ranked_before(candidate, heap_.top())) {
            heap_.pop();
            heap_.push(candidate);
        }
    }
    // No candidate with a larger error can rank any more.
    double Worst_error() const { return heap_.size() < top_ ? Infinity : heap_.top().error; }

    std::vector<Candidate> Ranked() && {
        std::vector<Candidate> ranked;
        ranked.reserve(heap_.size());
        for (; !heap_.empty(); heap_.pop())
            ranked.push_back(heap_.top());
        std::reverse(ranked.begin(), ranked.end());
        return ranked;
    }

private:
    struct Later {
        bool operator()(const Candidate& a, const Candidate& b) const {
            return Ranked_before(a, b);
        }
    };
    std::size_t top_;
    std::priority_queue<Candidate, std::vector<Candidate>, Later> heap_;
};

// The values in [low, high] of an ascending list.
std::span<const double> Within(std::span<const double> values, double low, double high) {
    if (!(low <= high))
        return {};
    const auto first = std::lower_bound(values.begin(), values.end(), low);
    const auto last = std::upper_bound(first, values.end(), high);
    return {first, last};
}

// The interval of x = value / target that misses the target by at most `error`, widened.
struct Ratio_range {
    double low, high;
};
Ratio_range Within_error(double error) {
    return {(1 - error) * (1 - Slack), error < 1 ? (1 + error) * (1 + Slack) : Infinity};
}

// The two circuits in one form: the period runs through R1 + a·R2, the high time through
// R1 + b·R2, so duty = (x + b) / (x + a) for x = R1 / R2, rising with x.
struct Circuit_form {
    double a, b;
    explicit Circuit_form(Circuit circuit)
        : a(circuit == Circuit::Standard ? 2 : 1), b(circuit == Circuit::Standard ? 1 : 0) {}
    // The ratio R1 / R2 that gives a duty fraction d; 0 below the circuit's least duty.
    double Ratio_for(double d) const {
        if (d >= 1)
            return Infinity;
        return std::max(0.0, (a * d - b) / (1 - d));
    }
};

} // namespace

double Astable_error(const Astable_parts& parts, const Astable_target& target) {
    const double frequency_error =
        std::abs(Frequency(parts, target.circuit) - target.frequency) / target.frequency;
    if (!target.duty)
        return frequency_error;
    const double duty_error = std::abs(Duty(parts, target.circuit) - *target.duty) / *target.duty;
    return std::max(frequency_error, duty_error);
}

double Monostable_error(const Monostable_parts& parts, double pulse) {
    return std::abs(Pulse(parts) - pulse) / pulse;
}

std::uint64_t Error_rank(double error) {
    // For non-negative doubles the bit pattern grows with the value; dropping the last 12 of the
    // 52 mantissa bits, rounded, keeps 40 significant bits.
    return (std::bit_cast<std::uint64_t>(error) + (1u << 11)) >> 12;
}

bool Ranked_before(const Astable_candidate& a, const Astable_candidate& b) {
    return std::tuple(Error_rank(a.error), a.parts.c, a.parts.r1, a.parts.r2) <
           std::tuple(Error_rank(b.error), b.parts.c, b.parts.r1, b.parts.r2);
}

bool Ranked_before(const Monostable_candidate& a, const Monostable_candidate& b) {
    return std::tuple(Error_rank(a.error), a.parts.c, a.parts.r1) <
           std::tuple(Error_rank(b.error), b.parts.c, b.parts.r1);
}

std::vector<Astable_candidate> Search_astable(const Astable_target& target,
                                              std::span<const double> resistors,
                                              std::span<const double> capacitors, int top) {
    Best<Astable_candidate> best(top);
    if (resistors.empty() || capacitors.empty() || top <= 0)
        return {};
    const Circuit_form form(target.circuit);
    const double r_least = resistors.front(), r_most = resistors.back();
    const double duty_target = target.duty.value_or(0) / 100;

    // A first bound on the error: the best guess for each capacitor. These are distinct choices,
    // so the top-th smallest of their errors is no better than the true top-th.
    double bound = Infinity;
    if (capacitors.size() >= static_cast<std::size_t>(top)) {
        const double ratio = target.duty ? form.Ratio_for(duty_target) : 1.0;
        std::vector<double> errors;
        for (double c : capacitors) {
            const double sum = Astable_constant / (target.frequency * c);
            auto nearest = [&](double v) {
                auto at = std::lower_bound(resistors.begin(), resistors.end(), v);
                if (at == resistors.end())
                    return resistors.back();
                if (at != resistors.begin() && v - *(at - 1) < *at - v)
                    return *(at - 1);
                return *at;
            };
            const double r2 = nearest(sum / (ratio + form.a));
            const double r1 = nearest(std::max(sum - form.a * r2, r_least));
            errors.push_back(Astable_error({r1, r2, c}, target));
        }
        std::nth_element(errors.begin(), errors.begin() + (top - 1), errors.end());
        bound = errors[static_cast<std::size_t>(top - 1)];
    }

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

    for (double c : capacitors) {
        const double ideal_sum = Astable_constant / (target.frequency * c);
        const auto first = limits_for(std::min(bound, best.Worst_error()), ideal_sum);
        for (auto r2 = std::lower_bound(resistors.begin(), resistors.end(), first.r2_low);
             r2 != resistors.end(); ++r2) {
            // The limits tighten as better candidates arrive, so they are taken afresh each time.
            const auto l = limits_for(std::min(bound, best.Worst_error()), ideal_sum);
            if (*r2 > l.r2_high)
                break;
            const double r1_low = std::max(l.sum_low - form.a * *r2, l.ratio_low * *r2);
            const double r1_high = std::min(l.sum_high - form.a * *r2, l.ratio_high * *r2);
            for (auto r1 = std::lower_bound(resistors.begin(), resistors.end(), r1_low);
                 r1 != resistors.end() && *r1 <= r1_high; ++r1) {
                const Astable_parts parts{*r1, *r2, c};
                best.Offer({parts, Astable_error(parts, target)});
            }
        }
    }
    return std::move(best).Ranked();
}

std::vector<Monostable_candidate> Search_monostable(double pulse, std::span<const double> resistors,
                                                    std::span<const double> capacitors, int top) {
    Best<Monostable_candidate> best(top);
    if (top <= 0)
        return {};
    for (double c : capacitors) {
        const double ideal_r1 = pulse / (Monostable_constant * c);
        const auto range = Within_error(best.Worst_error());
        for (double r1 : Within(resistors, ideal_r1 * range.low, ideal_r1 * range.high)) {
            const Monostable_parts parts{r1, c};
            best.Offer({parts, Monostable_error(parts, pulse)});
        }
    }
    return std::move(best).Ranked();
}

} // namespace design
