#include "command_line.h"

#include "engineering_value.h"
#include "parts_file.h"
#include "preferred_series.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <optional>

namespace cli {
namespace {

using design::Quantity;

// Thrown while checking, caught once: every refusal becomes one line and exit status 2.
struct Refused {
    std::string message;
};

// An option's text as given; CLI11 only collects it, the design library reads it.
struct Text_option {
    CLI::Option* option = nullptr;
    std::string name;
    std::string text;
    bool Given() const { return option != nullptr && option->count() > 0; }
    const std::string& Name() const { return name; }
    std::string Quoted() const { return Name() + " \"" + text + "\""; }
};

struct Flag_option {
    CLI::Option* option = nullptr;
    bool Given() const { return option != nullptr && option->count() > 0; }
};

// The options a mode's subcommand takes: every one of them, also those that belong to the other
// mode, so that a misplaced one is refused with a reason.
struct Mode_options {
    CLI::App* app = nullptr;
    Text_option r1, r2, c, frequency, duty, pulse;
    Flag_option diode;
    Text_option r_series, c_series, r_min, r_max, c_min, c_max, r_values, c_values, top;
    Text_option r_tolerance, c_tolerance;
    Flag_option json, csv;
};

// CLI11 writes each option's text into `o`, which must therefore stay where it is while it parses.
void Add_mode(CLI::App& app, Mode mode, Mode_options& o) {
    const bool astable = mode == Mode::Astable;
    o.app = astable ? app.add_subcommand("astable", "A free-running oscillator: R1, R2 and C")
                    : app.add_subcommand("monostable", "A one-shot pulse: R1 and C");
    auto text = [&](Text_option& to, const char* name, const char* help, const char* type,
                    bool shown = true) {
        to.name = name;
        to.option = o.app->add_option(name, to.text, help)->type_name(type);
        if (!shown)
            to.option->group("");
    };
    auto flag = [&](Flag_option& to, const char* name, const char* help, bool shown = true) {
        to.option = o.app->add_flag(name)->description(help);
        if (!shown)
            to.option->group("");
    };
    text(o.r1, "--r1", "R1, to analyse these parts", "R");
    text(o.r2, "--r2", "R2, to analyse these parts", "R", astable);
    text(o.c, "--c", "C, to analyse these parts", "C");
    text(o.frequency, "--frequency", "the frequency to find parts for", "F", astable);
    text(o.duty, "--duty", "the duty cycle to find parts for, in percent", "P", astable);
    text(o.pulse, "--pulse", "the pulse length to find parts for", "T", !astable);
    flag(o.diode, "--diode", "a diode across R2: R1 charges, R2 discharges; duty 50 % and below",
         astable);
    text(o.r_series, "--r-series", "resistor series: E6 E12 E24 E48 E96 E192 (default E24)", "E");
    text(o.c_series, "--c-series", "capacitor series: E3 E6 E12 E24 (default E6)", "E");
    text(o.r_min, "--r-min", "least resistor to use (default 1k)", "R");
    text(o.r_max, "--r-max", "largest resistor to use (default 1M)", "R");
    text(o.c_min, "--c-min", "least capacitor to use (default 1n)", "C");
    text(o.c_max, "--c-max", "largest capacitor to use (default 100u)", "C");
    text(o.r_values, "--r-values", "resistors on hand: a file, one value a line", "FILE");
    text(o.c_values, "--c-values", "capacitors on hand: a file, one value a line", "FILE");
    text(o.top, "--top", "how many results, 1 to 1000 (default 10)", "N");
    text(o.r_tolerance, "--r-tolerance",
         "resistor tolerance in percent (default: the series' own; 5 for parts files)", "P");
    text(o.c_tolerance, "--c-tolerance", "capacitor tolerance in percent (default 10)", "P");
    flag(o.json, "--json", "write JSON");
    flag(o.csv, "--csv", "write CSV");
}

double Value(const Text_option& option, Quantity quantity) {
    const auto reading = design::Read_value(option.text, quantity);
    if (const auto* error = std::get_if<design::Value_error>(&reading))
        throw Refused{option.Quoted() + ": " + error->message};
    return std::get<double>(reading);
}

double Value_or(const Text_option& option, Quantity quantity, double otherwise) {
    return option.Given() ? Value(option, quantity) : otherwise;
}

design::Series Series_of(const Text_option& option, std::span<const design::Series> allowed,
                         design::Series otherwise) {
    if (!option.Given())
        return otherwise;
    const auto series = design::Series_named(option.text);
    if (!series || std::find(allowed.begin(), allowed.end(), *series) == allowed.end()) {
        std::string names;
        for (std::size_t i = 0; i < allowed.size(); ++i)
            names += std::string(i == 0                    ? ""
                                 : i + 1 == allowed.size() ? " or "
                                                           : ", ") +
                     std::string(design::Series_name(allowed[i]));
        throw Refused{option.Quoted() + ": unknown series: write " + names};
    }
    return *series;
}

// The parts to choose from: a parts file, or a series over a range.
struct Part_options {
    const Text_option &series, &low, &high, &file;
    Quantity quantity;
    std::span<const design::Series> allowed;
    design::Series default_series;
    double default_low, default_high;
};

std::pair<Part_choice, double> Parts(const Part_options& p) {
    if (p.file.Given()) {
        for (const Text_option* other : {&p.series, &p.low, &p.high})
            if (other->Given())
                throw Refused{p.file.Name() + " and " + other->Name() + ": a parts file replaces " +
                              p.series.Name() + ", " + p.low.Name() + " and " + p.high.Name() +
                              ": give one or the other"};
        const auto reading = design::Load_parts(p.file.text, p.quantity);
        if (const auto* error = std::get_if<design::Parts_error>(&reading))
            throw Refused{p.file.Quoted() +
                          (error->line > 0 ? " line " + std::to_string(error->line) : "") + ": " +
                          error->message};
        return {{std::get<std::vector<double>>(reading), "on hand in " + p.file.text}, 5};
    }
    const auto series = Series_of(p.series, p.allowed, p.default_series);
    const double low = Value_or(p.low, p.quantity, p.default_low);
    const double high = Value_or(p.high, p.quantity, p.default_high);
    const auto shown = [&](const Text_option& option, double value) {
        return option.Given() ? option.Quoted()
                              : option.Name() + " " + design::Format_value(value, p.quantity);
    };
    if (low > high)
        throw Refused{shown(p.low, low) + " is above " + shown(p.high, high) +
                      ": give the smaller value as " + p.low.Name()};
    auto values = design::Series_values(series, low, high);
    if (values.empty())
        throw Refused{shown(p.low, low) + " to " + shown(p.high, high) + " holds no " +
                      std::string(design::Series_name(series)) +
                      " value: widen the range or choose a finer series"};
    return {{std::move(values), std::string(design::Series_name(series)) + ", " +
                                    design::Format_value(low, p.quantity) + " to " +
                                    design::Format_value(high, p.quantity)},
            design::Series_tolerance(series)};
}

int Top(const Text_option& option) {
    if (!option.Given())
        return 10;
    int top = 0;
    const char* end = option.text.data() + option.text.size();
    const auto [at, error] = std::from_chars(option.text.data(), end, top);
    if (error != std::errc{} || at != end || top < 1 || top > 1000)
        throw Refused{option.Quoted() + ": write a whole number from 1 to 1000"};
    return top;
}

constexpr design::Series Resistor_series[] = {design::Series::E6,  design::Series::E12,
                                              design::Series::E24, design::Series::E48,
                                              design::Series::E96, design::Series::E192};
constexpr design::Series Capacitor_series[] = {design::Series::E3, design::Series::E6,
                                               design::Series::E12, design::Series::E24};

Request Checked(const Mode_options& o, Mode mode) {
    Request request;
    request.mode = mode;
    const bool astable = mode == Mode::Astable;
    if (o.json.Given() && o.csv.Given())
        throw Refused{"--json and --csv: choose one output"};
    request.output = o.json.Given() ? Output::Json : o.csv.Given() ? Output::Csv : Output::Text;

    const char* mode_name = astable ? "an astable" : "a monostable";
    if (!astable) {
        for (const Text_option* misplaced : {&o.r2, &o.duty, &o.frequency})
            if (misplaced->Given())
                throw Refused{misplaced->Name() + " does not belong to a monostable: it takes "
                                                  "--r1 and --c, or --pulse"};
        if (o.diode.Given())
            throw Refused{"--diode does not belong to a monostable: it takes --r1 and --c, or "
                          "--pulse"};
    } else if (o.pulse.Given()) {
        throw Refused{"--pulse does not belong to an astable: it takes --r1, --r2 and --c, or "
                      "--frequency and --duty"};
    }
    request.circuit = o.diode.Given() ? design::Circuit::Diode : design::Circuit::Standard;

    const std::vector<const Text_option*> analysis =
        astable ? std::vector{&o.r1, &o.r2, &o.c} : std::vector{&o.r1, &o.c};
    const std::vector<const Text_option*> search{astable ? &o.frequency : &o.pulse,
                                                 &o.duty,
                                                 &o.r_series,
                                                 &o.c_series,
                                                 &o.r_min,
                                                 &o.r_max,
                                                 &o.c_min,
                                                 &o.c_max,
                                                 &o.r_values,
                                                 &o.c_values,
                                                 &o.top};
    const auto given = [](const std::vector<const Text_option*>& options) -> const Text_option* {
        for (const auto* option : options)
            if (option->Given())
                return option;
        return nullptr;
    };
    const Text_option* analysing = given(analysis);
    const Text_option* searching = given(search);
    const std::string analysis_names = astable ? "--r1, --r2 and --c" : "--r1 and --c";
    const std::string target_names = astable ? "--frequency" : "--pulse";
    if (analysing && searching)
        throw Refused{analysing->Name() + " and " + searching->Name() + ": analyse parts (" +
                      analysis_names + ") or find parts for a target (" + target_names +
                      "), not both"};
    if (!analysing && !searching)
        throw Refused{std::string("nothing to do: give ") + analysis_names + " to analyse " +
                      mode_name + ", or " + target_names + " to find its parts"};

    if (analysing) {
        for (const auto* option : analysis)
            if (!option->Given())
                throw Refused{option->Name() + " is missing: analysing " + mode_name + " takes " +
                              analysis_names};
        Analysis parts;
        parts.r1 = Value(o.r1, Quantity::Resistance);
        if (astable)
            parts.r2 = Value(o.r2, Quantity::Resistance);
        parts.c = Value(o.c, Quantity::Capacitance);
        request.tolerances.resistor = Value_or(o.r_tolerance, Quantity::Percent, 5);
        request.tolerances.capacitor = Value_or(o.c_tolerance, Quantity::Percent, 10);
        request.job = parts;
        return request;
    }

    Search target;
    const Text_option& target_option = astable ? o.frequency : o.pulse;
    if (!target_option.Given())
        throw Refused{searching->Name() + " needs a target: give " + target_names};
    if (astable) {
        target.frequency = Value(o.frequency, Quantity::Frequency);
        if (o.duty.Given()) {
            target.duty = Value(o.duty, Quantity::Percent);
            if (request.circuit == design::Circuit::Standard && *target.duty <= 50)
                throw Refused{o.duty.Quoted() + ": the standard circuit's duty cycle is always "
                                                "above 50 %: add --diode, whose circuit reaches "
                                                "50 % and below"};
        }
    } else {
        target.pulse = Value(o.pulse, Quantity::Time);
    }
    auto [resistors, series_tolerance] =
        Parts({o.r_series, o.r_min, o.r_max, o.r_values, Quantity::Resistance, Resistor_series,
               design::Series::E24, 1e3, 1e6});
    target.resistors = std::move(resistors);
    target.capacitors = Parts({o.c_series, o.c_min, o.c_max, o.c_values, Quantity::Capacitance,
                               Capacitor_series, design::Series::E6, 1e-9, 100e-6})
                            .first;
    target.top = Top(o.top);
    request.tolerances.resistor = Value_or(o.r_tolerance, Quantity::Percent, series_tolerance);
    request.tolerances.capacitor = Value_or(o.c_tolerance, Quantity::Percent, 10);
    request.job = std::move(target);
    return request;
}

constexpr const char* Footer = R"(Analyse parts, or find parts for a target:
  timer555-cli astable    --r1 R --r2 R --c C [--diode]
  timer555-cli astable    --frequency F [--duty P] [--diode] [search options]
  timer555-cli monostable --r1 R --c C
  timer555-cli monostable --pulse T [search options]
Values are written as people write them: 4.7k, 4k7, 100n, 0.1uF, 1.5kHz, 10ms, 60%.
Examples:
  timer555-cli astable --frequency 1k --duty 60
  timer555-cli astable --r1 10k --r2 4k7 --c 100n --json
  timer555-cli monostable --pulse 10ms --r-values drawer.txt --csv)";

// CLI11 would take the option after a value's option as its value ("--r1 --c 1n"); say plainly
// that the value is missing instead.
std::optional<std::string> Missing_value(const std::vector<std::string>& arguments,
                                         const Mode_options& o) {
    const Text_option* valued[] = {
        &o.r1,       &o.r2,       &o.c,     &o.frequency,   &o.duty,       &o.pulse,
        &o.r_series, &o.c_series, &o.r_min, &o.r_max,       &o.c_min,      &o.c_max,
        &o.r_values, &o.c_values, &o.top,   &o.r_tolerance, &o.c_tolerance};
    for (std::size_t i = 0; i < arguments.size(); ++i)
        for (const Text_option* option : valued)
            if (arguments[i] == option->Name() &&
                (i + 1 == arguments.size() || arguments[i + 1].starts_with("--")))
                return option->Name() + " has no value: write it after the option, as in " +
                       option->Name() + " " + option->option->get_type_name();
    return std::nullopt;
}

} // namespace

Reading Read_command_line(const std::vector<std::string>& arguments) {
    CLI::App app("Finds the timing parts of a 555 timer for a target, or analyses parts.",
                 "timer555-cli");
    app.footer(Footer);
    app.require_subcommand(1);
    app.get_formatter()->column_width(20);
    Mode_options astable, monostable;
    Add_mode(app, Mode::Astable, astable);
    Add_mode(app, Mode::Monostable, monostable);
    for (CLI::App* sub : {astable.app, monostable.app})
        sub->footer(Footer);

    if (arguments.empty())
        return Refusal{"no mode: write timer555-cli astable or timer555-cli monostable, or see "
                       "timer555-cli --help"};
    const std::string& mode = arguments.front();
    if (mode != "astable" && mode != "monostable" && !mode.starts_with("-"))
        return Refusal{"\"" + mode +
                       "\": unknown mode: write timer555-cli astable or "
                       "timer555-cli monostable, or see timer555-cli --help"};
    // CLI11 would list every leftover word at once; name the unknown option alone.
    for (const std::string& argument : arguments)
        if (argument.starts_with("--") &&
            !astable.app->get_option_no_throw(argument.substr(0, argument.find('='))))
            return Refusal{argument.substr(0, argument.find('=')) +
                           ": unknown option: see timer555-cli --help"};
    if (auto missing = Missing_value(arguments, astable))
        return Refusal{*missing};
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        return Help{app.help()};
    } catch (const CLI::ParseError& error) {
        std::string message = error.what();
        std::replace(message.begin(), message.end(), '\n', ' ');
        return Refusal{message + ": see timer555-cli --help"};
    }
    try {
        return astable.app->parsed() ? Checked(astable, Mode::Astable)
                                     : Checked(monostable, Mode::Monostable);
    } catch (const Refused& refused) {
        return Refusal{refused.message};
    }
}

} // namespace cli
