#include "command_line.h"

#include "engineering_value.h"
#include "file_output.h"
#include "number_text.h"
#include "parts_file.h"
#include "preferred_series.h"
#include "printable_text.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

namespace cli {
namespace {

using design::Mode;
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
    std::size_t quoted_characters = 60; // a file's path is quoted whole
    bool Given() const { return option != nullptr && option->count() > 0; }
    const std::string& Name() const { return name; }
    std::string Quoted() const { return Name() + " " + design::Quoted(text, quoted_characters); }
};

struct Flag_option {
    CLI::Option* option = nullptr;
    std::string name;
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
    Text_option chip, vcc, diode_drop, vcc_tolerance, temperature_min, temperature_max, battery;
    Text_option spice;
    Flag_option json, csv;
};

// CLI11 writes each option's text into `o`, which must therefore stay where it is while it parses.
void Add_mode(CLI::App& app, Mode mode, Mode_options& o) {
    const bool astable = mode == Mode::Astable;
    o.app = astable ? app.add_subcommand("astable", "A free-running oscillator: R1, R2 and C")
                    : app.add_subcommand("monostable", "A one-shot pulse: R1 and C");
    auto text = [&](Text_option& to, const char* name, const std::string& help, const char* type,
                    bool shown = true) {
        to.name = name;
        to.option = o.app->add_option(name, to.text, help)->type_name(type);
        if (!shown)
            to.option->group("");
    };
    auto flag = [&](Flag_option& to, const char* name, const char* help, bool shown = true) {
        to.name = name;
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
    const auto series_help = [](const char* what, std::span<const design::Series> series,
                                design::Series chosen) {
        std::string help = std::string(what) + " series:";
        for (design::Series s : series)
            help.append(" ").append(design::Series_name(s));
        return help.append(" (default ").append(design::Series_name(chosen)).append(")");
    };
    const auto range_help = [](const char* what, double value, Quantity quantity) {
        return std::string(what) + " (default " + design::Format_value(value, quantity) + ")";
    };
    text(o.r_series, "--r-series",
         series_help("resistor", design::Resistor_series, design::Resistor_defaults.series), "E");
    text(o.c_series, "--c-series",
         series_help("capacitor", design::Capacitor_series, design::Capacitor_defaults.series),
         "E");
    text(o.r_min, "--r-min",
         range_help("least resistor to use", design::Resistor_defaults.low, Quantity::Resistance),
         "R");
    text(
        o.r_max, "--r-max",
        range_help("largest resistor to use", design::Resistor_defaults.high, Quantity::Resistance),
        "R");
    text(
        o.c_min, "--c-min",
        range_help("least capacitor to use", design::Capacitor_defaults.low, Quantity::Capacitance),
        "C");
    text(o.c_max, "--c-max",
         range_help("largest capacitor to use", design::Capacitor_defaults.high,
                    Quantity::Capacitance),
         "C");
    text(o.r_values, "--r-values", "resistors on hand: a file, one value a line", "FILE");
    text(o.c_values, "--c-values", "capacitors on hand: a file, one value a line", "FILE");
    o.r_values.quoted_characters = o.c_values.quoted_characters = design::Most_path_characters;
    text(o.top, "--top",
         "how many results, 1 to " + std::to_string(design::Most_top) + " (default " +
             std::to_string(design::Default_top) + ")",
         "N");
    text(o.r_tolerance, "--r-tolerance",
         "resistor tolerance in percent (default: the series' own; " +
             design::Plain_number(design::Default_resistor_tolerance) +
             " for parts files and analysed parts)",
         "P");
    text(o.c_tolerance, "--c-tolerance",
         "capacitor tolerance in percent (default " +
             design::Plain_number(design::Default_capacitor_tolerance) + ")",
         "P");
    text(o.chip, "--chip",
         "the timer chip: " + design::Chip_names() + ", in any case (default " +
             std::string(design::Default_chip().name) + ")",
         "NAME");
    text(o.vcc, "--vcc",
         "the supply voltage (default " +
             design::Format_value(design::Default_vcc, Quantity::Voltage) + ")",
         "V");
    text(o.diode_drop, "--diode-drop",
         "the diode's forward drop, with --diode (default " +
             design::Format_value(design::Default_diode_drop, Quantity::Voltage) + ")",
         "V", astable);
    text(o.vcc_tolerance, "--vcc-tolerance", "how far the supply may stray, in percent (default 0)",
         "P");
    text(o.temperature_min, "--temp-min",
         "the lowest temperature in \u00B0C (default " +
             design::Plain_number(design::Default_temperature) + ")",
         "C");
    text(o.temperature_max, "--temp-max",
         "the highest temperature in \u00B0C (default " +
             design::Plain_number(design::Default_temperature) + ")",
         "C");
    text(o.battery, "--battery", "the battery's capacity in mAh, for its life", "MAH");
    text(o.spice, "--spice",
         "also write a SPICE netlist of the analysed or best parts, for ngspice -b FILE (- for "
         "standard output, in place of the results)",
         "FILE");
    o.spice.quoted_characters = design::Most_path_characters;
    flag(o.json, "--json", "write JSON");
    flag(o.csv, "--csv", "write CSV");
}

// The option behind each entry of a request, to name it in a refusal.
const Text_option& Option_for(const Mode_options& o, design::Entry entry) {
    using design::Entry;
    switch (entry) {
    case Entry::R1:
        return o.r1;
    case Entry::R2:
        return o.r2;
    case Entry::C:
        return o.c;
    case Entry::Frequency:
        return o.frequency;
    case Entry::Duty:
        return o.duty;
    case Entry::Pulse:
        return o.pulse;
    case Entry::R_series:
        return o.r_series;
    case Entry::C_series:
        return o.c_series;
    case Entry::R_min:
        return o.r_min;
    case Entry::R_max:
        return o.r_max;
    case Entry::C_min:
        return o.c_min;
    case Entry::C_max:
        return o.c_max;
    case Entry::R_on_hand:
        return o.r_values;
    case Entry::C_on_hand:
        return o.c_values;
    case Entry::Top:
        return o.top;
    case Entry::R_tolerance:
        return o.r_tolerance;
    case Entry::C_tolerance:
        return o.c_tolerance;
    case Entry::Chip:
        return o.chip;
    case Entry::Vcc:
        return o.vcc;
    case Entry::Diode_drop:
        return o.diode_drop;
    case Entry::Vcc_tolerance:
        return o.vcc_tolerance;
    case Entry::Temperature_min:
        return o.temperature_min;
    case Entry::Temperature_max:
        return o.temperature_max;
    case Entry::Battery:
        break;
    }
    return o.battery;
}

std::optional<std::string> Entry_text(const Text_option& option) {
    return option.Given() ? std::optional(option.text) : std::nullopt;
}

// A parts file replaces its series and range; the file is named now and read only once every
// option has been checked.
std::optional<design::Parts_on_hand> On_hand(const Text_option& file, const Text_option& series,
                                             const Text_option& low, const Text_option& high) {
    if (!file.Given())
        return std::nullopt;
    for (const Text_option* other : {&series, &low, &high})
        if (other->Given())
            throw Refused{file.Name() + " and " + other->Name() + ": a parts file replaces " +
                          series.Name() + ", " + low.Name() + " and " + high.Name() +
                          ": give one or the other"};
    return design::Parts_on_hand{file.text, {}};
}

void Read_parts_file(const Text_option& file, Quantity quantity, design::Part_choice& choice) {
    if (!file.Given())
        return;
    const auto reading = design::Load_parts(file.text, quantity);
    if (const auto* error = std::get_if<design::Parts_error>(&reading))
        throw Refused{file.Quoted() +
                      (error->line > 0 ? " line " + std::to_string(error->line) : "") + ": " +
                      error->message};
    choice.values = std::get<std::vector<double>>(reading);
}

Command Checked(const Mode_options& o, Mode mode) {
    Command command;
    const bool astable = mode == Mode::Astable;
    if (o.json.Given() && o.csv.Given())
        throw Refused{"--json and --csv: choose one output"};
    command.output = o.json.Given() ? Output::Json : o.csv.Given() ? Output::Csv : Output::Text;

    const char* mode_name = astable ? "an astable" : "a monostable";
    if (!astable) {
        for (const Text_option* misplaced : {&o.r2, &o.duty, &o.frequency})
            if (misplaced->Given())
                throw Refused{misplaced->Name() + " does not belong to a monostable: it takes "
                                                  "--r1 and --c, or --pulse"};
        if (o.diode.Given())
            throw Refused{"--diode does not belong to a monostable: it takes --r1 and --c, or "
                          "--pulse"};
        if (o.diode_drop.Given())
            throw Refused{"--diode-drop does not belong to a monostable: it takes --r1 and --c, "
                          "or --pulse"};
    } else if (o.pulse.Given()) {
        throw Refused{"--pulse does not belong to an astable: it takes --r1, --r2 and --c, or "
                      "--frequency and --duty"};
    } else if (o.diode_drop.Given() && !o.diode.Given()) {
        throw Refused{"--diode-drop is the drop of the diode across R2: add --diode, or leave "
                      "--diode-drop out"};
    }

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
    } else if (!(astable ? o.frequency : o.pulse).Given()) {
        throw Refused{searching->Name() + " needs a target: give " + target_names};
    }

    design::Request_entries entries;
    entries.mode = mode;
    entries.analyse = analysing != nullptr;
    entries.diode = o.diode.Given();
    entries.r1 = Entry_text(o.r1);
    entries.r2 = Entry_text(o.r2);
    entries.c = Entry_text(o.c);
    entries.frequency = Entry_text(o.frequency);
    entries.duty = Entry_text(o.duty);
    entries.pulse = Entry_text(o.pulse);
    entries.r_series = Entry_text(o.r_series);
    entries.c_series = Entry_text(o.c_series);
    entries.r_min = Entry_text(o.r_min);
    entries.r_max = Entry_text(o.r_max);
    entries.c_min = Entry_text(o.c_min);
    entries.c_max = Entry_text(o.c_max);
    entries.r_on_hand = On_hand(o.r_values, o.r_series, o.r_min, o.r_max);
    entries.c_on_hand = On_hand(o.c_values, o.c_series, o.c_min, o.c_max);
    entries.top = Entry_text(o.top);
    entries.r_tolerance = Entry_text(o.r_tolerance);
    entries.c_tolerance = Entry_text(o.c_tolerance);
    entries.chip = Entry_text(o.chip);
    entries.vcc = Entry_text(o.vcc);
    entries.diode_drop = Entry_text(o.diode_drop);
    entries.vcc_tolerance = Entry_text(o.vcc_tolerance);
    entries.temperature_min = Entry_text(o.temperature_min);
    entries.temperature_max = Entry_text(o.temperature_max);
    entries.battery = Entry_text(o.battery);
    auto reading = design::Read_request(entries);
    if (const auto* errors = std::get_if<std::vector<design::Entry_error>>(&reading)) {
        const design::Entry_error& first = errors->front();
        const Text_option& option = Option_for(o, first.entry);
        throw Refused{(option.Given() ? option.Quoted() : option.Name()) + ": " + first.message};
    }
    command.request = std::move(std::get<design::Request>(reading));
    if (o.spice.Given()) {
        if (o.spice.text.empty())
            throw Refused{"--spice \"\": empty: write the netlist's file name"};
        command.spice_file = o.spice.text;
        if (o.spice.text == Standard_output && (o.json.Given() || o.csv.Given()))
            throw Refused{"--spice - and " + (o.json.Given() ? o.json.name : o.csv.name) +
                          ": standard output takes the netlist or the results, not both"};
        // A netlist written over a parts file would lose the parts: refused before anything is
        // written, however the two paths are spelled.
        for (const Text_option* input : {&o.r_values, &o.c_values})
            if (input->Given() && design::Same_file(o.spice.text, input->text))
                throw Refused{o.spice.Quoted() + ": that is the file " + input->Name() +
                              " reads: write the netlist to another file"};
    }
    if (auto* found = std::get_if<design::Search>(&command.request.job)) {
        Read_parts_file(o.r_values, Quantity::Resistance, found->resistors);
        Read_parts_file(o.c_values, Quantity::Capacitance, found->capacitors);
    }
    return command;
}

constexpr const char* Footer = R"(Analyse parts, or find parts for a target:
  timer555-cli astable    --r1 R --r2 R --c C [--diode]
  timer555-cli astable    --frequency F [--duty P] [--diode] [search options]
  timer555-cli monostable --r1 R --c C
  timer555-cli monostable --pulse T [search options]
Values are written as people write them: 4.7k, 4k7, 100n, 0.1uF, 1.5kHz, 10ms, 60%.
Examples:
  timer555-cli astable --frequency 1k --duty 60
  timer555-cli astable --frequency 1k --duty 30 --diode --r-series E96
  timer555-cli astable --r1 10k --r2 4k7 --c 100n --json
  timer555-cli astable --frequency 10 --chip TLC555 --vcc 3 --battery 2000
  timer555-cli astable --r1 1k --r2 1k --c 1n --spice design.cir
  timer555-cli monostable --pulse 10ms --r-values drawer.txt --csv)";

// CLI11 would take the option after a value's option as its value ("--r1 --c 1n"); say plainly
// that the value is missing instead.
std::optional<std::string> Missing_value(const std::vector<std::string>& arguments,
                                         const Mode_options& o) {
    const Text_option* valued[] = {&o.r1,
                                   &o.r2,
                                   &o.c,
                                   &o.frequency,
                                   &o.duty,
                                   &o.pulse,
                                   &o.r_series,
                                   &o.c_series,
                                   &o.r_min,
                                   &o.r_max,
                                   &o.c_min,
                                   &o.c_max,
                                   &o.r_values,
                                   &o.c_values,
                                   &o.top,
                                   &o.r_tolerance,
                                   &o.c_tolerance,
                                   &o.chip,
                                   &o.vcc,
                                   &o.diode_drop,
                                   &o.vcc_tolerance,
                                   &o.temperature_min,
                                   &o.temperature_max,
                                   &o.battery,
                                   &o.spice};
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
    app.get_formatter()->column_width(22);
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
        return Refusal{design::Quoted(mode) +
                       ": unknown mode: write timer555-cli astable or "
                       "timer555-cli monostable, or see timer555-cli --help"};
    // "--" ends the options, as it conventionally does; no arguments may follow it here.
    std::vector<std::string> options = arguments;
    if (const auto end = std::find(options.begin(), options.end(), "--"); end != options.end()) {
        if (end + 1 != options.end())
            return Refusal{design::Quoted(*(end + 1)) +
                           ": unexpected after --: timer555-cli takes options only"};
        options.erase(end);
    }
    // CLI11 would list every leftover word at once; name the unknown option alone. A flag with a
    // value ("--diode=false") would count as given whatever the value says: refused. A word with
    // one dash and a letter is an option mistyped, not a value ("-40" is a temperature).
    const auto is_flag = [&](const std::string& name) {
        return name == "--help" || name == astable.diode.name || name == astable.json.name ||
               name == astable.csv.name;
    };
    const auto takes_value = [&](const std::string& name) {
        return name.starts_with("--") && astable.app->get_option_no_throw(name) && !is_flag(name);
    };
    for (std::size_t i = 0; i < options.size(); ++i) {
        const std::string& argument = options[i];
        const bool one_dash = argument.size() > 1 && argument[0] == '-' && argument[1] != '-' &&
                              std::isalpha(static_cast<unsigned char>(argument[1]));
        if (one_dash && argument != "-h" && (i == 0 || !takes_value(options[i - 1])))
            return Refusal{design::Quoted(argument) +
                           ": unknown option: options begin with two dashes, as in -" +
                           design::Printable(argument) + "; see timer555-cli --help"};
        if (!argument.starts_with("--"))
            continue;
        const std::string name = argument.substr(0, argument.find('='));
        if (!astable.app->get_option_no_throw(name) && name != "--help")
            return Refusal{design::Printable(name) + ": unknown option: see timer555-cli --help"};
        if (name != argument && is_flag(name))
            return Refusal{name + " takes no value: write " + name + " alone"};
    }
    if (auto missing = Missing_value(options, astable))
        return Refusal{*missing};
    std::vector<std::string> reversed(options.rbegin(), options.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        return Help{app.help()};
    } catch (const CLI::ParseError& error) {
        std::string message = error.what();
        return Refusal{design::Printable(message, 200) + ": see timer555-cli --help"};
    }
    try {
        return astable.app->parsed() ? Checked(astable, Mode::Astable)
                                     : Checked(monostable, Mode::Monostable);
    } catch (const Refused& refused) {
        return Refusal{refused.message};
    }
}

} // namespace cli
