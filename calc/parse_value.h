#pragma once

#include <cstdint>
#include <string_view>

namespace calc {

struct Parsed_value {
    double value = 0;
    // 0 for success, else the 1-based position of the first character that does not fit.
    std::int32_t code = 0;
};

// Reads a whole text of the form digits, optionally "." and more digits, whatever the locale.
// A failed parse gives the value 0. "1." fails at 3, where a digit is missing; an empty text at 1.
// A number too large for a double fails at the first character that makes it too large.
Parsed_value Parse_value(std::string_view text);

} // namespace calc
