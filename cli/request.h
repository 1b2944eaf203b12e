#pragma once

#include "search.h"
#include "timer_circuit.h"
#include "tolerance.h"

#include <string>
#include <variant>
#include <vector>

namespace cli {

enum class Mode { Astable, Monostable };
enum class Output { Text, Csv, Json };

// Parts to choose from: a series over a range, or the parts on hand; `description` says which,
// for the person reading the results.
struct Part_choice {
    std::vector<double> values;
    std::string description;
};

// Analyse these parts: R2 is unused for a monostable.
struct Analysis {
    double r1 = 0, r2 = 0, c = 0;
};

// Find parts for a target: a frequency and perhaps a duty cycle, or a pulse.
struct Search {
    double frequency = 0;
    std::optional<double> duty;
    double pulse = 0;
    Part_choice resistors, capacitors;
    int top = 10;
};

// A command line, read and checked in full: nothing in it is left to fail later.
struct Request {
    Mode mode = Mode::Astable;
    design::Circuit circuit = design::Circuit::Standard;
    design::Tolerances tolerances;
    Output output = Output::Text;
    std::variant<Analysis, Search> job;
};

} // namespace cli
