#pragma once

#include "conditions.h"
#include "engineering_value.h"
#include "preferred_series.h"
#include "timer_circuit.h"
#include "tolerance.h"

#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace design {

enum class Mode { Astable, Monostable };

// What each face offers and starts with: one place, so that the command line, the designer and
// the web page agree.
inline constexpr Series Resistor_series[] = {Series::E6,  Series::E12, Series::E24,
                                             Series::E48, Series::E96, Series::E192};
inline constexpr Series Capacitor_series[] = {Series::E3, Series::E6, Series::E12, Series::E24};
struct Part_defaults {
    Series series;
    double low, high;
};
inline constexpr Part_defaults Resistor_defaults{Series::E24, 1e3, 1e6};
inline constexpr Part_defaults Capacitor_defaults{Series::E6, 1e-9, 100e-6};
// Percent: resistors on hand and analysed parts carry no series to take a tolerance from.
inline constexpr double Default_resistor_tolerance = 5;
inline constexpr double Default_capacitor_tolerance = 10;
inline constexpr int Default_top = 10;
// The chip is NE555 (Default_chip) on 5 V; the diode drops a silicon diode's 0.7 V.
inline constexpr double Default_vcc = 5;
inline constexpr double Default_diode_drop = 0.7;
inline constexpr double Default_temperature = 25; // °C, both ends of the range
inline constexpr double Least_temperature = -100, Most_temperature = 200;
inline constexpr int Most_top = 1000;

// The parts on hand, by the name the person knows them by; the face reads them (Load_parts,
// Read_parts) and may fill the values in after the request is read, so that every entry is
// checked before a file is opened.
struct Parts_on_hand {
    std::string name;
    std::vector<double> values;
};

// Every entry of a request as typed, each empty (nullopt) when not given.
struct Request_entries {
    Mode mode = Mode::Astable;
    bool analyse = false; // analyse the parts given, or find parts for the target
    bool diode = false;
    std::optional<std::string> r1, r2, c;
    std::optional<std::string> frequency, duty, pulse;
    std::optional<std::string> r_series, c_series, r_min, r_max, c_min, c_max;
    std::optional<Parts_on_hand> r_on_hand, c_on_hand; // in place of a series and range
    std::optional<std::string> top;
    std::optional<std::string> r_tolerance, c_tolerance;
    std::optional<std::string> chip, vcc, diode_drop, vcc_tolerance;
    std::optional<std::string> temperature_min, temperature_max, battery;
};

// The entries by name, so that a face can put a refusal beside its own field or option.
enum class Entry {
    R1,
    R2,
    C,
    Frequency,
    Duty,
    Pulse,
    R_series,
    C_series,
    R_min,
    R_max,
    C_min,
    C_max,
    R_on_hand,
    C_on_hand,
    Top,
    R_tolerance,
    C_tolerance,
    Chip,
    Vcc,
    Diode_drop,
    Vcc_tolerance,
    Temperature_min,
    Temperature_max,
    Battery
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

// The entries that are no quantity of Read_value: a temperature in °C, which may be zero or below
// ("-40", "85 °C"), and a battery's capacity in mAh ("2000", "2000mAh").
Value_reading Read_temperature(std::string_view text);
// How far the supply may stray, in percent: zero (the default) as well as a percentage.
Value_reading Read_supply_tolerance(std::string_view text);
Value_reading Read_capacity(std::string_view text);

// The description of parts on hand, for Part_choice.
std::string On_hand_description(const std::string& name);

} // namespace design
