#include "results.h"

#include "search.h"

namespace design {

Results Compute(const Request& request) {
    Results results{request, {}, {}};
    const auto& t = request.tolerances;
    const auto& conditions = request.conditions;
    const auto& model = conditions.model;
    if (const auto* parts = std::get_if<Analysis>(&request.job)) {
        if (request.mode == Mode::Astable)
            results.astable.push_back({Analyse(Astable_parts{parts->r1, parts->r2, parts->c},
                                               request.circuit, t, conditions),
                                       {}});
        else
            results.monostable.push_back(
                {Analyse(Monostable_parts{parts->r1, parts->c}, t, conditions), {}});
        return results;
    }
    const auto& search = std::get<Search>(request.job);
    if (request.mode == Mode::Astable) {
        for (const auto& found :
             Search_astable({search.frequency, search.duty, request.circuit, model},
                            search.resistors.values, search.capacitors.values, search.top))
            results.astable.push_back(
                {Analyse(found.parts, request.circuit, t, conditions), found.error});
    } else {
        for (const auto& found : Search_monostable(search.pulse, search.resistors.values,
                                                   search.capacitors.values, search.top, model))
            results.monostable.push_back({Analyse(found.parts, t, conditions), found.error});
    }
    return results;
}

} // namespace design
