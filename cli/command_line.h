#pragma once

#include "request/request.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace cli {

enum class Output { Text, Csv, Json };

// `--spice -` writes the netlist to standard output, in place of the table.
inline constexpr std::string_view Standard_output = "-";

// A command line, read and checked in full, its parts files read: nothing in it is left to fail
// later.
struct Command {
    design::Request request;
    Output output = Output::Text;
    std::optional<std::string> spice_file;  // the netlist of the analysed or best parts
    std::optional<std::string> save_design; // the design file to write the design as given to
    design::Request_entries entries;        // the design as given, with its parts read
};

// What the command line asks for, or what to print instead: the help text (exit status 0) or a
// refusal (one line, exit status 2).
struct Help {
    std::string text;
};
struct Refusal {
    std::string message;
};
using Reading = std::variant<Command, Help, Refusal>;

// Reads the arguments after the program's name.
Reading Read_command_line(const std::vector<std::string>& arguments);

} // namespace cli
