#include "page_engine.h"

#include "capacitors/capacitor_kind.h"
#include "chips/chip.h"
#include "pictures/schematic_svg.h"
#include "pictures/waveform_svg.h"
#include "reports/json_report.h"
#include "reports/result_rows.h"
#include "request/design_file.h"
#include "request/entries.h"
#include "request/parts_file.h"
#include "values/engineering_value.h"
#include "values/number_text.h"
#include "values/preferred_series.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <variant>

namespace web {
namespace {

using Json = nlohmann::ordered_json;
using design::Entry;

std::string Field_name(Entry entry) {
    return std::string(design::Entry_info(entry).key);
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
std::optional<std::string> Text(const Json& query, const std::string& name, bool optional) {
    const Json* member = Member(query, name.c_str(), Json::value_t::string);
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
    const Json* parts = Member(query, Field_name(entry).c_str(), Json::value_t::object);
    if (!parts)
        return std::nullopt;
    const std::string name = String_or(*parts, "name", "pasted");
    std::vector<design::Capacitor_note> notes;
    const auto reading =
        design::Read_parts(String_or(*parts, "text", ""), quantity,
                           quantity == design::Quantity::Capacitance ? &notes : nullptr);
    if (const auto* error = std::get_if<design::Parts_error>(&reading)) {
        errors.push_back({entry, (error->line > 0 ? "line " + std::to_string(error->line) + ": "
                                                  : std::string()) +
                                     error->message});
        return std::nullopt;
    }
    return design::Parts_on_hand{name, std::get<std::vector<double>>(reading), std::move(notes)};
}

design::Request_entries Entries(const Json& query, std::vector<design::Entry_error>& errors) {
    design::Request_entries e;
    e.mode = String_or(query, "mode", "") == "monostable" ? design::Mode::Monostable
                                                          : design::Mode::Astable;
    e.analyse = Flag(query, "analyse");
    e.diode = Flag(query, "diode");
    e.r_on_hand = Parts(query, Entry::R_on_hand, design::Quantity::Resistance, errors);
    e.c_on_hand = Parts(query, Entry::C_on_hand, design::Quantity::Capacitance, errors);
    for (const auto& spec : design::Entry_table()) {
        // The series and range of parts on hand, and a diode's drop without the diode, are
        // greyed on the page and not sent on.
        const bool unused =
            spec.kind == design::Entry_kind::Parts_file ||
            (e.r_on_hand && (spec.entry == Entry::R_min || spec.entry == Entry::R_max)) ||
            (e.c_on_hand && (spec.entry == Entry::C_min || spec.entry == Entry::C_max)) ||
            (!e.diode && spec.entry == Entry::Diode_drop);
        if (!unused)
            e[spec.entry] = Text(query, Field_name(spec.entry), spec.optional);
    }
    // The kind list's first choice, auto, is the default; on the ideal chip the default is the
    // ideal capacitor, as on the command line without --c-kind.
    if (e[Entry::C_kind] && *e[Entry::C_kind] == design::Auto_kind_key)
        e[Entry::C_kind].reset();
    return e;
}

Json Table(const design::Results& results) {
    Json list = Json::array();
    for (std::size_t row = 0; row < design::Row_count(results); ++row) {
        Json cells = Json::array();
        for (const auto& cell : design::Row_cells(results, row)) {
            Json json{{"text", cell.text}, {"key", cell.sort_key}};
            if (!cell.whole.empty())
                json["whole"] = cell.whole; // the warnings' sentences, the capacitor's full name
            cells.push_back(std::move(json));
        }
        list.push_back(cells);
    }
    return list;
}

// The best row in words for a screen reader: "Best of 10: R1 180 kΩ, R2 390 kΩ, ..., Error
// 0.5526 %."
std::string Summary(const design::Results& results) {
    const std::size_t rows = design::Row_count(results);
    if (rows == 0)
        return "No parts found.";
    return (design::Ranked_results(results) ? "Best of " + std::to_string(rows) + ": " : "") +
           design::Row_summary(results, 0) + ".";
}

std::string Failure(const std::string& message) {
    return Dumped(Json{{"failure", message}});
}

// The query as the page sends it, or why it is none: a failure's JSON text.
std::variant<Json, std::string> Query_of(const std::string& text) {
    if (text.size() > Most_query_bytes)
        return Failure("The query is larger than the page ever sends.");
    Json query = Json::parse(text, nullptr, false);
    if (query.is_discarded() || !query.is_object())
        return Failure("The query is not a JSON object.");
    return query;
}

// A row of the last results by its rank from 0, if there is such a row.
std::optional<std::size_t> Row_of(int row) {
    if (!last || row < 0 || static_cast<std::size_t>(row) >= design::Row_count(*last))
        return std::nullopt;
    return static_cast<std::size_t>(row);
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
    Json kinds = Json::array({{{"name", std::string(design::Auto_kind_key)},
                               {"description", design::Auto_kind_description()}}});
    for (const auto& kind : design::Capacitor_kinds())
        kinds.push_back({{"name", std::string(kind.key)},
                         {"description", design::Capacitor_kind_description(kind)}});
    // What each field shows at first, its tooltip, and what an empty optional field means.
    Json defaults = Json::object(), titles = Json::object(), placeholders = Json::object();
    Json labels = Json::object(); // whole, for the printed sheet: the form's are shorter
    for (const auto& spec : design::Entry_table()) {
        const std::string key(spec.key);
        labels[key] = design::Plain_label(spec.label);
        if (!spec.first_value.empty())
            defaults[key] = spec.first_value;
        titles[key] = spec.help;
        if (spec.optional && !spec.default_text.empty())
            placeholders[key] = spec.default_text;
    }
    return Dumped(Json{{"resistor_series", series(design::Resistor_series)},
                       {"capacitor_series", series(design::Capacitor_series)},
                       {"chips", chips},
                       {"capacitor_kinds", kinds},
                       {"defaults", defaults},
                       {"titles", titles},
                       {"labels", labels},
                       {"placeholders", placeholders},
                       {"most_parts_bytes", design::Parts_most_bytes},
                       {"most_design_bytes", design::Design_most_bytes},
                       {"parts_too_large", design::Parts_too_large()}});
}

std::string Compute(const std::string& query_text) {
    last.reset();
    const auto read = Query_of(query_text);
    if (const auto* failure = std::get_if<std::string>(&read))
        return *failure;
    const Json& query = std::get<Json>(read);
    try {
        std::vector<design::Entry_error> errors;
        const auto entries = Entries(query, errors);
        auto reading = design::Read_request(entries);
        if (auto* refused = std::get_if<std::vector<design::Entry_error>>(&reading))
            errors.insert(errors.end(), refused->begin(), refused->end());
        if (!errors.empty())
            return Dumped(Error_list(errors));
        last = design::Compute(std::get<design::Request>(reading));
        Json columns = Json::array();
        for (const auto column : design::Columns(*last))
            columns.push_back(std::string(column));
        std::string summary = Summary(*last);
        if (last->left_out > 0)
            summary.append(" ").append(design::Left_out_text(*last));
        return Dumped(Json{{"report", design::Json_report(*last)},
                           {"columns", columns},
                           {"rows", Table(*last)},
                           {"summary", summary}});
    } catch (const std::exception& error) {
        last.reset();
        return Failure(std::string("The design library failed: ") + error.what());
    }
}

std::string Selected(int row) {
    const auto r = Row_of(row);
    if (!r)
        return Dumped(Json{{"details", Json::array()}, {"svg", ""}, {"schematic", ""}});
    return Dumped(Json{{"details", design::Row_details(*last, *r)},
                       {"svg", design::Waveform_svg(design::Row_waveform(*last, *r))},
                       {"schematic", design::Schematic_svg(design::Row_schematic(*last, *r))}});
}

std::string Design_of(const std::string& query_text) {
    const auto read = Query_of(query_text);
    if (const auto* failure = std::get_if<std::string>(&read))
        return *failure;
    std::vector<design::Entry_error> errors;
    const auto entries = Entries(std::get<Json>(read), errors);
    if (!errors.empty())
        return Dumped(Error_list(errors));
    return Dumped(
        Json{{"design", design::Design_text(entries)},
             {"name", design::Design_name(entries) + std::string(design::Design_extension)}});
}

std::string Open_design(const std::string& text) {
    const auto reading = design::Read_design(text);
    if (const auto* error = std::get_if<design::Design_error>(&reading))
        return Failure(error->message);
    const auto& [entries, ignored] = std::get<design::Design_reading>(reading);
    // Every field the page has, as the design gives it or empty: a design leaves out the entries
    // given no value, which take their first values.
    Json fields = Json::object();
    for (const auto& spec : design::Entry_table()) {
        if (spec.kind == design::Entry_kind::Parts_file)
            continue;
        const auto& given = entries[spec.entry];
        fields[std::string(spec.key)] = given ? Json(*given) : Json(nullptr);
    }
    const auto parts = [](const std::optional<design::Parts_on_hand>& on_hand) {
        return on_hand ? Json{{"name", on_hand->name}, {"text", design::Parts_text(*on_hand)}}
                       : Json(nullptr);
    };
    return Dumped(Json{{"mode", entries.mode == design::Mode::Astable ? "astable" : "monostable"},
                       {"job", entries.analyse ? "analyse" : "find"},
                       {"diode", entries.diode},
                       {"fields", fields},
                       {Field_name(Entry::R_on_hand), parts(entries.r_on_hand)},
                       {Field_name(Entry::C_on_hand), parts(entries.c_on_hand)},
                       {"ignored", ignored}});
}

std::string Netlist(int row) {
    const auto r = Row_of(row);
    return r ? design::Row_netlist(*last, *r) : "";
}

std::string Csv() {
    return last ? design::Results_csv(*last) : "";
}

} // namespace web
