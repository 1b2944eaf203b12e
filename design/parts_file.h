#pragma once

#include "engineering_value.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace design {

// Why a parts list could not be read: the line at fault (0 for the file as a whole) and what is
// wrong with it.
struct Parts_error {
    int line = 0;
    std::string message;
};

// The parts on hand, ascending and without repeats, or why there are none.
using Parts_reading = std::variant<std::vector<double>, Parts_error>;

// One value a line, in the notation of Read_value; "#" starts a comment, blank lines are ignored.
Parts_reading Read_parts(std::string_view text, Quantity quantity);
Parts_reading Load_parts(const std::filesystem::path& file, Quantity quantity);

} // namespace design
