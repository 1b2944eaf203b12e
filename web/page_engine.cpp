#include "page_engine.h"

#include "chip.h"
#include "details_text.h"
#include "engineering_value.h"
#include "json_report.h"
#include "number_text.h"
#include "parts_file.h"
#include "preferred_series.h"
#include "result_table.h"
#include "results.h"
#include "waveform_svg.h"

#include <array>
#include <nlohmann/json.hpp>
#include <optional>

namespace web {
namespace {

using Json = nlohmann::ordered_json;
using design::Entry;

// The page's field of each entry, in the order of design::Entry.
constexpr std::array<const char*, 24> Field_names{"r1",
                                                  "r2",
                                                  "c",
                                                  "frequency",
                                                  "duty",
                                                  "pulse",
                                                  "r_series",
                                                  "c_series",
                                                  "r_min",
                                                  "r_max",
                                                  "c_min",
                                                  "c_max",
                                                  "r_parts",
                                                  "c_parts",
                                                  "top",
                                                  "r_tolerance",
                                                  "c_tolerance",
                                                  "chip",
                                                  "vcc",
                                                  "diode_drop",
                                                  "vcc_tolerance",
                                                  "temperature_min",
                                                  "temperature_max",
                                                  "battery"};
static_assert(Field_names.size() == static_cast<std::size_t>(Entry::Battery) + 1);

const char* Field_name(Entry entry) {
    return Field_names[static_cast<std::size_t>(entry)];
}

// A query is the form's few entries and at most two parts lists; anything larger is no query.
constexpr std::size_t Most_query_bytes = 3 * design::Parts_most_bytes;

std::optional<design::Results> last;

Json Error_list(const std::vector<design::Entry_error>& errors) {
    Json list = Json::array();
    for (const auto& error : errors)
        list.push_back({{"field", Field_name(error.entry)}, {"message", error.message}});
    return {{"errors", list}};
}

// A member of the query of the kind asked for, or nothing: a query from outside may hold any
// kind anywhere, and asking nlohmann-json for the wrong kind would throw.
const Json* Member(const Json& object, const char* name, Json::value_t kind) {
    const auto found = object.find(name);
    return found != object.end() && found->type() == kind ? &*found : nullptr;
}

std::string String_or(const Json& object, const char* name, std::string otherwise) {
    const Json* member = Member(object, name, Json::value_t::string);
    return member ? member->get<std::string>() : otherwise;
}

bool Flag(const Json& object, const char* name) {
    const Json* member = Member(object, name, Json::value_t::boolean);
    return member && member->get<bool>();
}

// Text for the page, whatever bytes a name or file brought: never a throw on broken UTF-8.
std::string Dumped(const Json& json) {
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// An entry as typed. An empty optional entry is one not given: its default applies.
std::optional<std::string> Text(const Json& query, const char* name, bool optional) {
    const Json* member = Member(query, name, Json::value_t::string);
    if (!member)
        return std::nullopt;
    std::string text = member->get<std::string>();
    if (optional && text.find_first_not_of(" \t") == std::string::npos)
        return std::nullopt;
    return text;
}

// The parts on hand pasted or picked, read as a parts file is.
std::optional<design::Parts_on_hand> Parts(const Json& query, Entry entry,
                                           design::Quantity quantity,
                                           std::vector<design::Entry_error>& errors) {
    const Json* parts = Member(query, Field_name(entry), Json::value_t::object);
    if (!parts)
        return std::nullopt;
    const std::string name = String_or(*parts, "name", "pasted");
    const auto reading = design::Read_parts(String_or(*parts, "text", ""), quantity);
    if (const auto* error = std::get_if<design::Parts_error>(&reading)) {
        errors.push_back({entry, (error->line > 0 ? "line " + std::to_string(error->line) + ": "
                                                  : std::string()) +
                                     error->message});
        return std::nullopt;
    }
    return design::Parts_on_hand{name, std::get<std::vector<double>>(reading)};
}

design::Request_entries Entries(const Json& query, std::vector<design::Entry_error>& errors) {
    design::Request_entries e;
    e.mode = String_or(query, "mode", "") == "monostable" ? design::Mode::Monostable
                                                          : design::Mode::Astable;
    e.analyse = Flag(query, "analyse");
    e.diode = Flag(query, "diode");
    const auto required = [&](Entry entry) {
        return Text(query, Field_name(entry), false);
    };
    const auto optional = [&](Entry entry) {
        return Text(query, Field_name(entry), true);
    };
    e.r1 = required(Entry::R1);
    e.r2 = required(Entry::R2);
    e.c = required(Entry::C);
    e.frequency = required(Entry::Frequency);
    e.duty = optional(Entry::Duty);
    e.pulse = required(Entry::Pulse);
    e.r_series = required(Entry::R_series);
    e.c_series = required(Entry::C_series);
    e.r_on_hand = Parts(query, Entry::R_on_hand, design::Quantity::Resistance, errors);
    e.c_on_hand = Parts(query, Entry::C_on_hand, design::Quantity::Capacitance, errors);
    if (!e.r_on_hand) {
        e.r_min = required(Entry::R_min);
        e.r_max = required(Entry::R_max);
    }
    if (!e.c_on_hand) {
        e.c_min = required(Entry::C_min);
        e.c_max = required(Entry::C_max);
    }
    e.top = required(Entry::Top);
    e.r_tolerance = optional(Entry::R_tolerance);
    e.c_tolerance = optional(Entry::C_tolerance);
    e.chip = required(Entry::Chip);
    e.vcc = required(Entry::Vcc);
    if (e.diode)
        e.diode_drop = required(Entry::Diode_drop);
    e.vcc_tolerance = optional(Entry::Vcc_tolerance);
    e.temperature_min = required(Entry::Temperature_min);
    e.temperature_max = required(Entry::Temperature_max);
    e.battery = optional(Entry::Battery);
    return e;
}

template <typename Row> Json Table(const std::vector<Row>& rows) {
    Json list = Json::array();
    for (const auto& row : rows) {
        Json cells = Json::array();
        for (const auto& cell : design::Table_row(row))
            cells.push_back({{"text", cell.text}, {"key", cell.sort_key}});
        list.push_back(cells);
    }
    return list;
}

// The best row in words for a screen reader: "Best of 10: R1 180 kΩ, R2 390 kΩ, ..., Error
// 0.5526 %."
template <typename Row> std::string Summary(const std::vector<Row>& rows, design::Mode mode) {
    if (rows.empty())
        return "No parts found.";
    const auto columns = design::Table_columns(mode);
    const auto cells = design::Table_row(rows.front());
    std::string text = rows.front().error ? "Best of " + std::to_string(rows.size()) + ": " : "";
    // The parts and what they give, up to the error; the bands are in the table and details.
    for (std::size_t i = 0; i < cells.size() && !columns[i].ends_with("band"); ++i)
        if (cells[i].text != "-")
            text += (i == 0 ? "" : ", ") + std::string(columns[i]) + " " + cells[i].text;
    return text + ".";
}

std::string Failure(const std::string& message) {
    return Dumped(Json{{"failure", message}});
}

} // namespace

std::string Form() {
    const auto series = [](std::span<const design::Series> list) {
        Json names = Json::array();
        for (const auto s : list)
            names.push_back(std::string(design::Series_name(s)));
        return names;
    };
    Json chips = Json::array();
    for (const auto& chip : design::Chips())
        chips.push_back(
            {{"name", std::string(chip.name)}, {"description", design::Chip_description(chip)}});
    using design::Format_value;
    using design::Quantity;
    const Json defaults = {
        {"r_series", std::string(design::Series_name(design::Resistor_defaults.series))},
        {"r_min", Format_value(design::Resistor_defaults.low, Quantity::Resistance)},
        {"r_max", Format_value(design::Resistor_defaults.high, Quantity::Resistance)},
        {"c_series", std::string(design::Series_name(design::Capacitor_defaults.series))},
        {"c_min", Format_value(design::Capacitor_defaults.low, Quantity::Capacitance)},
        {"c_max", Format_value(design::Capacitor_defaults.high, Quantity::Capacitance)},
        {"top", std::to_string(design::Default_top)},
        {"chip", std::string(design::Default_chip().name)},
        {"vcc", design::Plain_number(design::Default_vcc)},
        {"diode_drop", design::Plain_number(design::Default_diode_drop)},
        {"temperature_min", design::Plain_number(design::Default_temperature)},
        {"temperature_max", design::Plain_number(design::Default_temperature)}};
    // "the series' own: E6 20 %, E12 10 %, ...; 5 % for parts on hand"
    std::string tolerance_hint = "the series' own: ";
    for (const auto s : design::Resistor_series)
        tolerance_hint += std::string(s == design::Resistor_series[0] ? "" : ", ") +
                          std::string(design::Series_name(s)) + " " +
                          design::Plain_number(design::Series_tolerance(s)) + " %";
    tolerance_hint +=
        "; " + design::Plain_number(design::Default_resistor_tolerance) + " % for parts on hand";
    return Dumped(Json{{"resistor_series", series(design::Resistor_series)},
                       {"capacitor_series", series(design::Capacitor_series)},
                       {"chips", chips},
                       {"defaults", defaults},
                       // Optional entries show what applies when they are left empty.
                       {"placeholders",
                        {{"c_tolerance", design::Plain_number(design::Default_capacitor_tolerance)},
                         {"vcc_tolerance", "0"}}},
                       {"most_parts_bytes", design::Parts_most_bytes},
                       {"r_tolerance_hint", tolerance_hint}});
}

std::string Compute(const std::string& query_text) {
    last.reset();
    if (query_text.size() > Most_query_bytes)
        return Failure("The query is larger than the page ever sends.");
    const Json query = Json::parse(query_text, nullptr, false);
    if (query.is_discarded() || !query.is_object())
        return Failure("The query is not a JSON object.");
    try {
        std::vector<design::Entry_error> errors;
        const auto entries = Entries(query, errors);
        auto reading = design::Read_request(entries);
        if (auto* refused = std::get_if<std::vector<design::Entry_error>>(&reading))
            errors.insert(errors.end(), refused->begin(), refused->end());
        if (!errors.empty())
            return Dumped(Error_list(errors));
        last = design::Compute(std::get<design::Request>(reading));
        const design::Mode mode = last->request.mode;
        Json columns = Json::array();
        for (const auto column : design::Table_columns(mode))
            columns.push_back(std::string(column));
        const bool astable = mode == design::Mode::Astable;
        return Dumped(Json{
            {"report", design::Json_report(*last)},
            {"columns", columns},
            {"rows", astable ? Table(last->astable) : Table(last->monostable)},
            {"summary", (astable ? Summary(last->astable, mode) : Summary(last->monostable, mode)) +
                            (last->left_out > 0 ? " " + design::Left_out_text(*last) : "")}});
    } catch (const std::exception& error) {
        last.reset();
        return Failure(std::string("The design library failed: ") + error.what());
    }
}

std::string Selected(int row) {
    if (!last || row < 0)
        return Dumped(Json{{"details", Json::array()}, {"svg", ""}});
    const auto r = static_cast<std::size_t>(row);
    if (last->request.mode == design::Mode::Astable && r < last->astable.size()) {
        const auto& a = last->astable[r].analysis;
        return Dumped(Json{{"details", design::Details_lines(a)},
                           {"svg", design::Waveform_svg(design::Astable_waveform(a.timing))}});
    }
    if (last->request.mode == design::Mode::Monostable && r < last->monostable.size()) {
        const auto& m = last->monostable[r].analysis;
        return Dumped(Json{{"details", design::Details_lines(m)},
                           {"svg", design::Waveform_svg(design::Monostable_waveform(m.pulse))}});
    }
    return Dumped(Json{{"details", Json::array()}, {"svg", ""}});
}

std::string Csv() {
    if (!last)
        return "";
    const bool ranked = std::holds_alternative<design::Search>(last->request.job);
    if (last->request.mode == design::Mode::Astable)
        return design::Csv_text(last->astable, ranked);
    return design::Csv_text(last->monostable, ranked);
}

} // namespace web
