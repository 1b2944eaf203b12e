#pragma once

#include "reports/results.h"

#include <string>

namespace design {

// One JSON object, indented, ending in a line break: an analysis, or a search with its target and
// its ranked results; numbers in SI units, as doubles that read back exactly. The command line's
// --json and the web page show the same text.
std::string Json_report(const Results& results);

} // namespace design
