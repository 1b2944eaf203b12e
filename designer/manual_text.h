#pragma once

#include <string>

namespace designer {

// The designer's manual, as HTML for its Help window: what it does, each entry as the entry table
// describes it, the design files and the keys.
std::string Manual_html();

} // namespace designer
