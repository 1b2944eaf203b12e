#pragma once

#include "request.h"

#include <string>
#include <variant>
#include <vector>

namespace cli {

// What the command line asks for, or what to print instead: the help text (exit status 0) or a
// refusal (one line, exit status 2).
struct Help {
    std::string text;
};
struct Refusal {
    std::string message;
};
using Reading = std::variant<Request, Help, Refusal>;

// Reads the arguments after the program's name.
Reading Read_command_line(const std::vector<std::string>& arguments);

} // namespace cli
