#include "results.h"

#include "search.h"

namespace design {

Results Compute(const Request& request) {
    Results results{request, {}, {}};
    const auto& t = request.tolerances;
    if (const auto* parts = std::get_if<Analysis>(&request.job)) {
        if (request.mode == Mode::Astable)
            results.astable.push_back(
                {Analyse(Astable_parts{parts->r1, parts->r2, parts->c}, request.circuit, t), {}});
        else
            results.monostable.push_back({Analyse(Monostable_parts{parts->r1, parts->c}, t), {}});
        return results;
    }
    const auto& search = std::get<Search>(request.job);
    if (request.mode == Mode::Astable) {
        for (const auto& found :
             Search_astable({search.frequency, search.duty, request.circuit},
                            search.resistors.values, search.capacitors.values, search.top))
            results.astable.push_back({Analyse(found.parts, request.circuit, t), found.error});
    } else {
        for (const auto& found : Search_monostable(search.pulse, search.resistors.values,
                                                   search.capacitors.values, search.top))
            results.monostable.push_back({Analyse(found.parts, t), found.error});
    }
    return results;
}

} // namespace design
