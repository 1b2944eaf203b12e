#pragma once

#include "values/engineering_value.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace design {

enum class Mode { Astable, Monostable };

// Every entry a request may hold, in the order the forms show them.
enum class Entry {
    Frequency,
    Duty,
    Pulse,
    R1,
    R2,
    C,
    R_series,
    R_min,
    R_max,
    R_on_hand,
    C_series,
    C_min,
    C_max,
    C_on_hand,
    Top,
    R_tolerance,
    C_tolerance,
    C_kind,
    C_voltage,
    Chip,
    Vcc,
    Vcc_tolerance,
    Diode_drop,
    Temperature_min,
    Temperature_max,
    Battery
};
inline constexpr std::size_t Entry_count = static_cast<std::size_t>(Entry::Battery) + 1;

// Where a form asks for an entry: the target or the parts to analyse (one or the other), the
// parts to choose from (when finding), and what every request has.
enum class Entry_group { Target, Analysis, Choice, Tolerances, Board };

// How an entry is written: as text read by its reader, a name from a list, a whole number, or a
// parts file.
enum class Entry_kind { Value, Series_list, Chip_list, Capacitor_list, Count, Parts_file };

// One entry as every face knows it. The faces loop over the table: a new entry is one row here
// and its rule in Read_request.
struct Entry_spec {
    Entry entry;
    // The stable name: settings, JSON, the page's link and design files. Never reworded.
    std::string_view key;
    // The command line's option and the word its help shows for the value.
    std::string_view option;
    std::string_view value_name;
    // A form's label, with & before the letter a desktop form underlines (Plain_label drops it),
    // and the sentences its tooltip, the page's title and --help show.
    std::string_view label;
    std::string help;
    Entry_group group;
    Entry_kind kind;
    bool astable = true, monostable = true; // the circuits that take it
    bool Taken_by(Mode mode) const { return mode == Mode::Astable ? astable : monostable; }
    // Taken by that circuit for that job: a search reads its target and the parts to choose from,
    // an analysis the parts given.
    bool Taken_by(Mode mode, bool analyse) const {
        const bool search_only = group == Entry_group::Target || group == Entry_group::Choice;
        return Taken_by(mode) && (analyse ? !search_only : group != Entry_group::Analysis);
    }
    // May be left empty, in which case `default_text` applies.
    bool optional = false;
    // How the entry's text is read, for the entries of kind Value.
    Value_reading (*read)(std::string_view text) = nullptr;
    // What applies when the entry is not given, as a person writes it; empty where nothing does
    // (a target, the parts to analyse, a battery).
    std::string default_text;
    // What a form shows at first: the default, or an example where there is none.
    std::string first_value;
};

// The whole table, in the order of Entry.
std::span<const Entry_spec> Entry_table();
const Entry_spec& Entry_info(Entry entry);
// The entry of a stable key, or none.
std::optional<Entry> Entry_keyed(std::string_view key);
// The entry's help with what applies when it is not given: "... Default: 5 V.".
std::string Help_with_default(const Entry_spec& spec);
// "Res&ults" as "Results"; "&&" is a plain "&".
std::string Plain_label(std::string_view label);

} // namespace design
