#include "reports/json_report.h"

#include "values/preferred_series.h"

#include <nlohmann/json.hpp>

namespace design {
namespace {

using Json = nlohmann::ordered_json;

Json Series_json(const std::optional<Series>& series) {
    return series ? Json(std::string(Series_name(*series))) : Json(nullptr);
}

Json Terms_json(const std::vector<Band_term>& terms) {
    Json list = Json::array();
    for (const auto& term : terms) {
        Json entry = {{"term", term.term}, {"percent", term.percent}};
        if (term.percent_down)
            entry["percent_down"] = *term.percent_down;
        list.push_back(std::move(entry));
    }
    return list;
}

// The capacitor as it will be on the board: its kind, its rating and the most it lets through at
// the upper threshold, after the tolerances.
void Add_capacitor(const Capacitor_part& capacitor, Json& json) {
    json["c_tolerance_percent"] = capacitor.tolerance_up;
    if (capacitor.tolerance_down != capacitor.tolerance_up)
        json["c_tolerance_down_percent"] = capacitor.tolerance_down;
    json["capacitor_kind"] = std::string(capacitor.kind->key);
    json["c_voltage_volt"] = capacitor.kind->ideal ? Json(nullptr) : Json(capacitor.rated_voltage);
    json["leakage_a"] = capacitor.leakage_most;
}

// What every analysis adds about the chip and supply, after its own keys.
template <typename Analysis> void Add_conditions(const Analysis& a, bool diode, Json& json) {
    const auto& model = a.conditions.model;
    json["chip"] = std::string(model.Chip_used().name);
    json["vcc_volt"] = model.Supply_used().vcc;
    if (diode)
        json["diode_drop_volt"] = model.Diode_drop();
    json["supply_current_a"] = a.supply_current;
    if (a.battery_hours)
        json["battery_hours"] = *a.battery_hours;
    json["band_terms"] = Terms_json(a.band_terms);
}

Json Analysis_json(const Astable_analysis& a) {
    Json json = {{"mode", "astable"},
                 {"circuit", a.circuit == Circuit::Diode ? "diode" : "standard"},
                 {"r1_ohm", a.parts.r1},
                 {"r2_ohm", a.parts.r2},
                 {"c_farad", a.parts.c},
                 {"frequency_hz", a.timing.frequency},
                 {"period_s", a.timing.period},
                 {"high_s", a.timing.high},
                 {"low_s", a.timing.low},
                 {"duty_percent", a.timing.duty},
                 {"r_tolerance_percent", a.tolerances.resistor}};
    Add_capacitor(a.capacitor, json);
    // A timer the most leakage may stop has no least frequency: null, and said.
    json["frequency_min_hz"] = a.may_stop ? Json(nullptr) : Json(a.bands.frequency.min);
    json["frequency_max_hz"] = a.bands.frequency.max;
    json["duty_min_percent"] = a.bands.duty.min;
    json["duty_max_percent"] = a.bands.duty.max;
    json["may_stop"] = a.may_stop;
    json["series"] = {{"r1", Series_json(a.r1_series)},
                      {"r2", Series_json(a.r2_series)},
                      {"c", Series_json(a.c_series)}};
    json["warnings"] = Warning_texts(a.warnings);
    Add_conditions(a, a.circuit == Circuit::Diode, json);
    return json;
}

Json Analysis_json(const Monostable_analysis& m) {
    Json json = {{"mode", "monostable"},
                 {"r1_ohm", m.parts.r1},
                 {"c_farad", m.parts.c},
                 {"pulse_s", m.pulse},
                 {"pulse_min_s", m.pulse_band.min},
                 // A pulse the most leakage may never end has no longest: null, and said.
                 {"pulse_max_s", m.may_stop ? Json(nullptr) : Json(m.pulse_band.max)},
                 {"may_never_end", m.may_stop},
                 {"r_tolerance_percent", m.tolerances.resistor}};
    Add_capacitor(m.capacitor, json);
    json["series"] = {{"r1", Series_json(m.r1_series)}, {"c", Series_json(m.c_series)}};
    json["warnings"] = Warning_texts(m.warnings);
    Add_conditions(m, false, json);
    return json;
}

template <typename Row> Json Ranked_json(const std::vector<Row>& rows) {
    Json list = Json::array();
    for (const auto& row : rows) {
        Json entry = Analysis_json(row.analysis);
        entry["error"] = *row.error;
        list.push_back(std::move(entry));
    }
    return list;
}

} // namespace

std::string Json_report(const Results& results) {
    const Request& request = results.request;
    const auto* search = std::get_if<Search>(&request.job);
    Json json;
    if (!search) {
        json = request.mode == Mode::Astable ? Analysis_json(results.astable.front().analysis)
                                             : Analysis_json(results.monostable.front().analysis);
    } else if (request.mode == Mode::Astable) {
        json = {{"mode", "astable"},
                {"circuit", request.circuit == Circuit::Diode ? "diode" : "standard"},
                {"chip", std::string(request.conditions.model.Chip_used().name)},
                {"vcc_volt", request.conditions.model.Supply_used().vcc},
                {"target",
                 {{"frequency_hz", search->frequency},
                  {"duty_percent", search->duty ? Json(*search->duty) : Json(nullptr)}}},
                {"results", Ranked_json(results.astable)}};
        if (request.circuit == Circuit::Diode)
            json["diode_drop_volt"] = request.conditions.model.Diode_drop();
    } else {
        json = {{"mode", "monostable"},
                {"chip", std::string(request.conditions.model.Chip_used().name)},
                {"vcc_volt", request.conditions.model.Supply_used().vcc},
                {"target", {{"pulse_s", search->pulse}}},
                {"results", Ranked_json(results.monostable)}};
    }
    if (search)
        json["left_out"] = results.left_out;
    // Broken UTF-8 (a parts file's name) is replaced, never a reason to throw.
    return json.dump(2, ' ', false, Json::error_handler_t::replace) + '\n';
}

} // namespace design
