#include "reports/results.h"

#include "search/search.h"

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
    const auto& resistors = search.resistors.values;
    const auto& capacitors = search.capacitors.values;
    results.left_out = request.mode == Mode::Astable
                           ? Stopped_astables(model, request.circuit, resistors, capacitors)
                           : Endless_monostables(model, resistors, capacitors);
    // Whether a choice may stop is asked over the box of boards it may become.
    const Spread_by_capacitor spread = [&](double c) {
        return Spread_of(Capacitor_of(c, t, conditions), t, conditions);
    };
    if (request.mode == Mode::Astable) {
        for (const auto& found :
             Search_astable({search.frequency, search.duty, request.circuit, model, spread},
                            search.resistors.values, search.capacitors.values, search.top))
            results.astable.push_back(
                {Analyse(found.parts, request.circuit, t, conditions), found.error});
    } else {
        for (const auto& found :
             Search_monostable(search.pulse, search.resistors.values, search.capacitors.values,
                               search.top, model, spread))
            results.monostable.push_back({Analyse(found.parts, t, conditions), found.error});
    }
    return results;
}

std::string Left_out_text(const Results& results) {
    if (results.left_out == 0)
        return {};
    const bool astable = results.request.mode == Mode::Astable;
    return std::to_string(results.left_out) + (results.left_out == 1 ? " design" : " designs") +
           (astable ? " that would not oscillate" : " whose pulse would never end") +
           (results.left_out == 1 ? " was" : " were") + " left out.";
}

} // namespace design
