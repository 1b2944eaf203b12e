/*
 * Turns a checked request into rows of analysed parts, filling the astable or the monostable list
 * by the request's mode. An analysis gives one row with an empty error; a search gives a row for
 * each choice it returns, kept in that order and analysed in full under the request's tolerances.
 */
#include "results.h"

namespace cli {

Results Compute(const Request& request) {
    Results results{request, {}, {}};
    const auto& t = request.tolerances;
    if (const auto* parts = std::get_if<Analysis>(&request.job)) {
        if (request.mode == Mode::Astable)
            results.astable.push_back(
                {design::Analyse({parts->r1, parts->r2, parts->c}, request.circuit, t), {}});
        else
            results.monostable.push_back({design::Analyse({parts->r1, parts->c}, t), {}});
        return results;
    }
    // The variant holds one of two types, so past the return above it is a Search.
    const auto& search = std::get<Search>(request.job);
    if (request.mode == Mode::Astable) {
        for (const auto& found :
             design::Search_astable({search.frequency, search.duty, request.circuit},
                                    search.resistors.values, search.capacitors.values, search.top))
            results.astable.push_back(
                {design::Analyse(found.parts, request.circuit, t), found.error});
    } else {
        for (const auto& found : design::Search_monostable(search.pulse, search.resistors.values,
                                                           search.capacitors.values, search.top))
            results.monostable.push_back({design::Analyse(found.parts, t), found.error});
    }
    return results;
}

} // namespace cli
