#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace cli {

// The whole program but for the process: reads the arguments after the program's name, writes
// results to `out` or one refusal line to `err`, and gives the exit status: 0, 2 for bad input, or
// 1 when the output could not be written (said on `err`).
int Run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

} // namespace cli
