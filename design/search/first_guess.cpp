#include "search/first_guess.h"

#include "search/circuit_form.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

namespace design {

First_guess First_guesses(const Astable_target& target, std::span<const double> resistors,
                          std::span<const double> capacitors, int top) {
    const Circuit_form form(target.circuit);
    const double ratio = target.duty ? form.Ratio_for(*target.duty / 100) : 1.0;
    auto nearest = [&](double v) {
        const auto at = std::lower_bound(resistors.begin(), resistors.end(), v);
        return static_cast<std::size_t>(std::min<std::ptrdiff_t>(
            at - resistors.begin(), static_cast<std::ptrdiff_t>(resistors.size()) - 1));
    };
    const std::size_t per_capacitor =
        std::min((static_cast<std::size_t>(top) + capacitors.size() - 1) / capacitors.size(),
                 resistors.size());
    std::vector<double> errors;
    std::vector<std::pair<int, double>> order;
    for (double c : capacitors) {
        const double sum = Astable_constant / (target.frequency * c);
        const std::size_t middle = nearest(sum / (ratio + form.a));
        const std::size_t first = std::min(middle - std::min(middle, per_capacitor / 2),
                                           resistors.size() - per_capacitor);
        double least = std::numeric_limits<double>::infinity();
        for (std::size_t i = first; i < first + per_capacitor; ++i) {
            const double r2 = resistors[i];
            const double r1 = resistors[nearest(std::max(sum - form.a * r2, resistors.front()))];
            // Only a choice that runs throughout its box bounds the ranking.
            const Astable_parts parts{r1, r2, c};
            if (May_stop(parts, target.circuit, target.model, target.spread))
                continue;
            errors.push_back(Astable_error(parts, target));
            least = std::min(least, errors.back());
        }
        order.emplace_back(least > 0 && std::isfinite(least) ? std::ilogb(least)
                           : least == 0                      ? INT_MIN
                                                             : INT_MAX,
                           c);
    }
    std::sort(order.begin(), order.end());
    First_guess guess;
    for (const auto& entry : order)
        guess.capacitors.push_back(entry.second);
    if (errors.size() >= static_cast<std::size_t>(top)) {
        std::nth_element(errors.begin(), errors.begin() + (top - 1), errors.end());
        guess.bound = errors[static_cast<std::size_t>(top - 1)];
    }
    return guess;
}

} // namespace design
