#pragma once

#include "capacitors/capacitor_choice.h"
#include "chips/conditions.h"
#include "chips/timer_circuit.h"
#include "chips/tolerance.h"
#include "request/defaults.h"
#include "request/entries.h"
#include "values/engineering_value.h"
#include "values/preferred_series.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace design {

// The parts on hand, by the name the person knows them by; the face reads them (Load_parts,
// Read_parts) and may fill the values in after the request is read, so that every entry is
// checked before a file is opened.
struct Parts_on_hand {
    std::string name;
    std::vector<double> values;
    std::vector<Capacitor_note> notes = {}; // capacitors' kinds and ratings, by value
};

// Every entry of a request as typed, each empty (nullopt) when not given, by Entry. The parts on
// hand are named and read by the face: their entries' text is not read here.
struct Request_entries {
    Mode mode = Mode::Astable;
    bool analyse = false; // analyse the parts given, or find parts for the target
    bool diode = false;
    std::array<std::optional<std::string>, Entry_count> text;
    std::optional<Parts_on_hand> r_on_hand, c_on_hand; // in place of a series and range

    std::optional<std::string>& operator[](Entry entry) {
        return text[static_cast<std::size_t>(entry)];
    }
    const std::optional<std::string>& operator[](Entry entry) const {
        return text[static_cast<std::size_t>(entry)];
    }
};

// Parts to choose from, ascending and without repeats, and what they are for the person reading
// the results: "E24, 1 kΩ to 1 MΩ" or "on hand in drawer.txt".
struct Part_choice {
    std::vector<double> values;
    std::string description;
};

struct Analysis {
    double r1 = 0, r2 = 0, c = 0; // R2 unused for a monostable
};

struct Search {
    double frequency = 0;
    std::optional<double> duty;
    double pulse = 0;
    Part_choice resistors, capacitors;
    int top = Default_top;
};

// A request, read and checked in full: nothing in it is left to fail later.
struct Request {
    Mode mode = Mode::Astable;
    Circuit circuit = Circuit::Standard;
    Tolerances tolerances;
    Conditions conditions;
    std::variant<Analysis, Search> job;
};

// Why an entry is refused: the entry and a sentence that says what is wrong and what would be
// right, without the entry's own name, which each face says in its own way.
struct Entry_error {
    Entry entry;
    std::string message;
};

// Reads every entry the request uses and applies every rule: the defaults, the limits, the series
// each part may come from, a range that holds values, a duty the circuit can reach. Gives the
// request, or each entry at fault in the order of the form.
std::variant<Request, std::vector<Entry_error>> Read_request(const Request_entries& entries);

// Whether a request of these entries reads that entry: its circuit and job take it, no parts on
// hand replace it (a series and its range), and, for the diode's drop, the diode is there.
bool Entry_in_use(const Entry_spec& spec, const Request_entries& entries);

// The entries that are no quantity of Read_value: a temperature in °C, which may be zero or below
// ("-40", "85 °C"), and a battery's capacity in mAh ("2000", "2000mAh").
Value_reading Read_temperature(std::string_view text);
// How far the supply may stray, in percent: zero (the default) as well as a percentage.
Value_reading Read_supply_tolerance(std::string_view text);
Value_reading Read_capacity(std::string_view text);
// How many results, a whole number from 1 to Most_top.
Value_reading Read_top(std::string_view text);

// The description of parts on hand, for Part_choice.
std::string On_hand_description(const std::string& name);

} // namespace design
