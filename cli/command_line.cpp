#include "command_line.h"

#include "request/design_file.h"
#include "request/entries.h"
#include "request/file_output.h"
#include "request/parts_file.h"
#include "values/engineering_value.h"
#include "values/number_text.h"
#include "values/preferred_series.h"
#include "values/printable_text.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <optional>

namespace cli {
namespace {

using design::Entry;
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
    // Where an entry came from a design file rather than the command line: " in design.json".
    std::string origin;
    std::optional<design::Parts_on_hand> design_parts; // parts on hand a design file listed
    bool Typed() const { return option != nullptr && option->count() > 0; }
    bool Given() const { return Typed() || !origin.empty(); }
    const std::string& Name() const { return name; }
    std::string Quoted() const {
        return Name() + " " + design::Quoted(text, quoted_characters) + origin;
    }
};

struct Flag_option {
    CLI::Option* option = nullptr;
    std::string name;
    bool from_design = false;
    bool Given() const { return from_design || (option != nullptr && option->count() > 0); }
};

// The options a mode's subcommand takes: every one of them, also those that belong to the other
// mode, so that a misplaced one is refused with a reason.
struct Mode_options {
    CLI::App* app = nullptr;
    std::array<Text_option, design::Entry_count> entries;
    Flag_option diode;
    Text_option design, save_design, spice;
    Flag_option json, csv;

    Text_option& operator[](Entry entry) { return entries[static_cast<std::size_t>(entry)]; }
    const Text_option& operator[](Entry entry) const {
        return entries[static_cast<std::size_t>(entry)];
    }
};

Entry Entry_of(const Mode_options& o, const Text_option* option) {
    return static_cast<Entry>(option - o.entries.data());
}

// CLI11 writes each option's text into `o`, which must therefore stay where it is while it parses.
void Add_mode(CLI::App& app, Mode mode, Mode_options& o) {
    const bool astable = mode == Mode::Astable;
    o.app = astable ? app.add_subcommand("astable", "A free-running oscillator: R1, R2 and C")
                    : app.add_subcommand("monostable", "A one-shot pulse: R1 and C");
    auto text = [&](Text_option& to, std::string_view name, const std::string& help,
                    std::string_view type, bool shown) {
        to.name = name;
        to.option = o.app->add_option(to.name, to.text, help)->type_name(std::string(type));
        if (!shown)
            to.option->group("");
    };
    auto flag = [&](Flag_option& to, const char* name, const char* help, bool shown = true) {
        to.name = name;
        to.option = o.app->add_flag(name)->description(help);
        if (!shown)
            to.option->group("");
    };
    // The circuit, then every entry in the table's order.
    flag(o.diode, "--diode", "a diode across R2: R1 charges, R2 discharges; duty 50 % and below",
         astable);
    for (const auto& spec : design::Entry_table()) {
        text(o[spec.entry], spec.option, design::Help_with_default(spec), spec.value_name,
             spec.Taken_by(mode));
        if (spec.kind == design::Entry_kind::Parts_file)
            o[spec.entry].quoted_characters = design::Most_path_characters;
    }
    text(o.design, "--design",
         "read the design in FILE, a design file; the options given with it replace its entries",
         "FILE", true);
    text(o.save_design, "--save-design", "also write the design as given to FILE, a design file",
         "FILE", true);
    o.design.quoted_characters = o.save_design.quoted_characters = design::Most_path_characters;
    text(o.spice, "--spice",
         "also write a SPICE netlist of the analysed or best parts, for ngspice -b FILE (- for "
         "standard output, in place of the results)",
         "FILE", true);
    o.spice.quoted_characters = design::Most_path_characters;
    flag(o.json, "--json", "write JSON");
    flag(o.csv, "--csv", "write CSV");
}

std::optional<std::string> Entry_text(const Text_option& option) {
    return option.Given() ? std::optional(option.text) : std::nullopt;
}

// A parts file replaces its series and range; the file is named now and read only once every
// option has been checked.
std::optional<design::Parts_on_hand> On_hand(const Mode_options& o, Entry parts,
                                             std::initializer_list<Entry> replaced) {
    const Text_option& file = o[parts];
    if (!file.Given())
        return std::nullopt;
    const Entry* names = replaced.begin();
    for (const Entry other : replaced)
        if (o[other].Given())
            throw Refused{file.Name() + " and " + o[other].Name() + ": a parts file replaces " +
                          o[names[0]].Name() + ", " + o[names[1]].Name() + " and " +
                          o[names[2]].Name() + ": give one or the other"};
    // A design file's parts come with their values; a parts file is read once all is checked.
    return file.design_parts.value_or(design::Parts_on_hand{file.text, {}});
}

// Reads a parts file typed on the command line into the parts on hand; false when none was.
bool Read_parts_file(const Text_option& file, Quantity quantity,
                     std::optional<design::Parts_on_hand>& parts) {
    if (!file.Typed() || !parts)
        return false;
    std::vector<design::Capacitor_note> notes;
    const auto reading = design::Load_parts(file.text, quantity,
                                            quantity == Quantity::Capacitance ? &notes : nullptr);
    if (const auto* error = std::get_if<design::Parts_error>(&reading))
        throw Refused{file.Quoted() +
                      (error->line > 0 ? " line " + std::to_string(error->line) : "") + ": " +
                      error->message};
    parts->values = std::get<std::vector<double>>(reading);
    parts->notes = std::move(notes);
    return true;
}

// The request, or the first entry it refuses, named as the person gave it.
design::Request Checked_request(const Mode_options& o, const design::Request_entries& entries) {
    auto reading = design::Read_request(entries);
    if (const auto* errors = std::get_if<std::vector<design::Entry_error>>(&reading)) {
        const design::Entry_error& first = errors->front();
        const Text_option& option = o[first.entry];
        throw Refused{(option.Given() ? option.Quoted() : option.Name()) + ": " + first.message};
    }
    return std::move(std::get<design::Request>(reading));
}

// A design file read for --design, and where it came from.
struct Design_input {
    std::string path;
    design::Design_reading reading;
};

// Fills the entries the command line leaves out from the design file. The command line decides
// the job when it names any of its entries: analysing drops the file's target and range,
// finding drops the file's parts to analyse; a series or range typed replaces the file's parts
// on hand, and parts on hand typed replace its series and range.
void Apply_design(Mode_options& o, Mode mode, const Design_input& design) {
    const auto& file = design.reading.entries;
    const auto typed_in = [&](design::Entry_group group) {
        return std::any_of(design::Entry_table().begin(), design::Entry_table().end(),
                           [&](const design::Entry_spec& spec) {
                               return spec.group == group && o[spec.entry].Typed();
                           });
    };
    const bool analyse = typed_in(design::Entry_group::Analysis) ||
                         (!typed_in(design::Entry_group::Target) &&
                          !typed_in(design::Entry_group::Choice) && file.analyse);
    const std::string origin = " in " + design::Quoted(design.path, design::Most_path_characters);
    // One kind of part: its parts on hand come from the command line, from the file (unless a
    // series or range is typed), or not at all; the file's series and range serve only without.
    struct Part {
        Entry parts, series, low, high;
        const std::optional<design::Parts_on_hand>& on_hand;
    };
    for (const Part& part :
         {Part{Entry::R_on_hand, Entry::R_series, Entry::R_min, Entry::R_max, file.r_on_hand},
          Part{Entry::C_on_hand, Entry::C_series, Entry::C_min, Entry::C_max, file.c_on_hand}}) {
        const bool range_typed =
            o[part.series].Typed() || o[part.low].Typed() || o[part.high].Typed();
        Text_option& parts = o[part.parts];
        if (!analyse && !parts.Typed() && part.on_hand && !range_typed) {
            parts.text = part.on_hand->name;
            parts.design_parts = part.on_hand;
            parts.origin = origin;
        }
    }
    for (const auto& spec : design::Entry_table()) {
        Text_option& option = o[spec.entry];
        if (option.Given() || !spec.Taken_by(mode, analyse) ||
            spec.kind == design::Entry_kind::Parts_file)
            continue;
        const bool resistor_range = spec.entry == Entry::R_series || spec.entry == Entry::R_min ||
                                    spec.entry == Entry::R_max;
        const bool capacitor_range = spec.entry == Entry::C_series || spec.entry == Entry::C_min ||
                                     spec.entry == Entry::C_max;
        if ((resistor_range && o[Entry::R_on_hand].Given()) ||
            (capacitor_range && o[Entry::C_on_hand].Given()))
            continue;
        if (const auto& text = file[spec.entry]) {
            option.text = *text;
            option.origin = origin;
        }
    }
    if (mode == Mode::Astable && file.diode && !o.diode.Given())
        o.diode.from_design = true;
}

// Refuses a file the program would write over one it reads, however the paths are spelled.
void Refuse_overwriting_inputs(const Text_option& output, const char* what,
                               std::initializer_list<const Text_option*> inputs) {
    for (const Text_option* input : inputs)
        if (input->Typed() && design::Same_file(output.text, input->text))
            throw Refused{output.Quoted() + ": that is the file " + input->Name() +
                          " reads: write the " + what + " to another file"};
}

Command Checked(Mode_options& o, Mode mode, const Design_input* design) {
    if (design)
        Apply_design(o, mode, *design);
    Command command;
    const bool astable = mode == Mode::Astable;
    if (o.json.Given() && o.csv.Given())
        throw Refused{"--json and --csv: choose one output"};
    command.output = o.json.Given() ? Output::Json : o.csv.Given() ? Output::Csv : Output::Text;

    const char* mode_name = astable ? "an astable" : "a monostable";
    // The entries of a group this mode takes: "--r1, --r2 and --c".
    const auto options_of = [&](design::Entry_group group) {
        std::vector<const Text_option*> options;
        for (const auto& spec : design::Entry_table())
            if (spec.group == group && spec.Taken_by(mode))
                options.push_back(&o[spec.entry]);
        return options;
    };
    const auto names_of = [](const std::vector<const Text_option*>& options) {
        std::string names;
        for (std::size_t i = 0; i < options.size(); ++i)
            names += (i == 0 ? "" : i + 1 == options.size() ? " and " : ", ") + options[i]->Name();
        return names;
    };
    const auto analysis = options_of(design::Entry_group::Analysis);
    const auto targets = options_of(design::Entry_group::Target);
    const std::string analysis_names = names_of(analysis);
    std::vector<const Text_option*> required_targets;
    for (const Text_option* target : targets)
        if (!design::Entry_info(Entry_of(o, target)).optional)
            required_targets.push_back(target);
    const std::string target_names = names_of(required_targets);
    const std::string what_it_takes = ": it takes " + analysis_names + ", or " + names_of(targets);
    for (const auto& spec : design::Entry_table())
        if (!spec.Taken_by(mode) && o[spec.entry].Given())
            throw Refused{o[spec.entry].Name() + " does not belong to " + mode_name +
                          what_it_takes};
    if (!astable && o.diode.Given())
        throw Refused{o.diode.name + " does not belong to " + mode_name + what_it_takes};
    if (astable && o[Entry::Diode_drop].Given() && !o.diode.Given())
        throw Refused{"--diode-drop is the drop of the diode across R2: add --diode, or leave "
                      "--diode-drop out"};

    // Finding parts takes a target and may name the parts to choose from.
    std::vector<const Text_option*> search = targets;
    for (const Text_option* choice : options_of(design::Entry_group::Choice))
        search.push_back(choice);
    const auto given = [](const std::vector<const Text_option*>& options) -> const Text_option* {
        for (const auto* option : options)
            if (option->Given())
                return option;
        return nullptr;
    };
    const Text_option* analysing = given(analysis);
    const Text_option* searching = given(search);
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
    } else if (std::any_of(required_targets.begin(), required_targets.end(),
                           [](const Text_option* target) { return !target->Given(); })) {
        throw Refused{searching->Name() + " needs a target: give " + target_names};
    }

    design::Request_entries entries;
    entries.mode = mode;
    entries.analyse = analysing != nullptr;
    entries.diode = o.diode.Given();
    for (const auto& spec : design::Entry_table())
        if (spec.kind != design::Entry_kind::Parts_file)
            entries[spec.entry] = Entry_text(o[spec.entry]);
    entries.r_on_hand = On_hand(o, Entry::R_on_hand, {Entry::R_series, Entry::R_min, Entry::R_max});
    entries.c_on_hand = On_hand(o, Entry::C_on_hand, {Entry::C_series, Entry::C_min, Entry::C_max});
    command.request = Checked_request(o, entries);
    command.entries = std::move(entries);
    if (o.spice.Given()) {
        if (o.spice.text.empty())
            throw Refused{"--spice \"\": empty: write the netlist's file name"};
        command.spice_file = o.spice.text;
        if (o.spice.text == Standard_output && (o.json.Given() || o.csv.Given()))
            throw Refused{"--spice - and " + (o.json.Given() ? o.json.name : o.csv.name) +
                          ": standard output takes the netlist or the results, not both"};
        // A netlist written over a parts or design file would lose it: refused before anything
        // is written.
        Refuse_overwriting_inputs(o.spice, "netlist",
                                  {&o[Entry::R_on_hand], &o[Entry::C_on_hand], &o.design});
    }
    if (o.save_design.Typed()) {
        if (o.save_design.text.empty() || o.save_design.text == Standard_output)
            throw Refused{o.save_design.Quoted() + ": write the design file's name"};
        if (o.spice.Typed() && design::Same_file(o.save_design.text, o.spice.text))
            throw Refused{o.save_design.Quoted() + ": that is the file --spice writes: write the "
                                                   "design to another file"};
        Refuse_overwriting_inputs(o.save_design, "design",
                                  {&o[Entry::R_on_hand], &o[Entry::C_on_hand], &o.design});
        command.save_design = o.save_design.text;
    }
    if (std::holds_alternative<design::Search>(command.request.job)) {
        const bool resistors_read =
            Read_parts_file(o[Entry::R_on_hand], Quantity::Resistance, command.entries.r_on_hand);
        const bool capacitors_read =
            Read_parts_file(o[Entry::C_on_hand], Quantity::Capacitance, command.entries.c_on_hand);
        // Once more with the parts read, whose capacitors may name their kinds and ratings; the
        // design as given then holds them too, for --save-design.
        if (resistors_read || capacitors_read)
            command.request = Checked_request(o, command.entries);
    }
    return command;
}

constexpr const char* Footer = R"(Analyse parts, or find parts for a target:
  timer555-cli astable    --r1 R --r2 R --c C [--diode]
  timer555-cli astable    --frequency F [--duty P] [--diode] [search options]
  timer555-cli monostable --r1 R --c C
  timer555-cli monostable --pulse T [search options]
  timer555-cli [astable|monostable] --design FILE [options]
Values are written as people write them: 4.7k, 4k7, 100n, 0.1uF, 1.5kHz, 10ms, 60%.
Examples:
  timer555-cli astable --frequency 1k --duty 60
  timer555-cli astable --frequency 1k --duty 30 --diode --r-series E96
  timer555-cli astable --r1 10k --r2 4k7 --c 100n --json
  timer555-cli astable --frequency 10 --chip TLC555 --vcc 3 --battery 2000
  timer555-cli astable --r1 1k --r2 1k --c 1n --spice design.cir
  timer555-cli monostable --pulse 10ms --r-values drawer.txt --csv
  timer555-cli astable --frequency 1k --chip TLC555 --save-design blinker.555.json
  timer555-cli --design blinker.555.json --vcc 9)";

// CLI11 would take the option after a value's option as its value ("--r1 --c 1n"); say plainly
// that the value is missing instead.
std::optional<std::string> Missing_value(const std::vector<std::string>& arguments,
                                         const Mode_options& o) {
    std::vector<const Text_option*> valued{&o.design, &o.save_design, &o.spice};
    for (const Text_option& entry : o.entries)
        valued.push_back(&entry);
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

    // A design file names its mode: "timer555-cli --design d.json" needs none typed.
    std::optional<Design_input> design;
    std::vector<std::string> words = arguments;
    for (std::size_t i = 0; i < arguments.size() && arguments[i] != "--"; ++i) {
        std::optional<std::string> path;
        if (arguments[i] == "--design" && i + 1 < arguments.size() &&
            !arguments[i + 1].starts_with("--"))
            path = arguments[i + 1];
        else if (arguments[i].starts_with("--design="))
            path = arguments[i].substr(9);
        if (!path)
            continue;
        const std::string quoted =
            "--design " + design::Quoted(*path, design::Most_path_characters);
        if (design)
            return Refusal{quoted + ": one design at a time"};
        auto loaded = design::Load_design(*path);
        if (const auto* error = std::get_if<design::Design_error>(&loaded))
            return Refusal{quoted + ": " + error->message};
        design = Design_input{*path, std::move(std::get<design::Design_reading>(loaded))};
        const char* file_mode =
            design->reading.entries.mode == Mode::Astable ? "astable" : "monostable";
        if (words.empty() || words.front().starts_with("-")) {
            if (std::find(words.begin(), words.end(), "--help") == words.end() &&
                std::find(words.begin(), words.end(), "-h") == words.end())
                words.insert(words.begin(), file_mode);
        } else if (words.front() != file_mode) {
            return Refusal{
                quoted + ": the design is " +
                (design->reading.entries.mode == Mode::Astable ? "an astable" : "a monostable") +
                ": leave out the mode, or write timer555-cli " + file_mode};
        }
    }
    if (words.empty())
        return Refusal{"no mode: write timer555-cli astable or timer555-cli monostable, or see "
                       "timer555-cli --help"};
    const std::string& mode = words.front();
    if (mode != "astable" && mode != "monostable" && !mode.starts_with("-"))
        return Refusal{design::Quoted(mode) +
                       ": unknown mode: write timer555-cli astable or "
                       "timer555-cli monostable, or see timer555-cli --help"};
    // "--" ends the options, as it conventionally does; no arguments may follow it here.
    std::vector<std::string> options = words;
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
        const Design_input* given = design ? &*design : nullptr;
        return astable.app->parsed() ? Checked(astable, Mode::Astable, given)
                                     : Checked(monostable, Mode::Monostable, given);
    } catch (const Refused& refused) {
        return Refusal{refused.message};
    }
}

} // namespace cli
