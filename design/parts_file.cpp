#include "parts_file.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace design {

Parts_reading Read_parts(std::string_view text, Quantity quantity) {
    std::vector<double> values;
    int number = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++number;
        line = line.substr(0, line.find('#'));
        if (line.find_first_not_of(" \t\r") == std::string_view::npos)
            continue;
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        const auto reading = Read_value(line, quantity);
        if (const auto* error = std::get_if<Value_error>(&reading)) {
            // Appended piece by piece: GCC 12 warns falsely about "text" + std::string.
            std::string message(1, '"');
            message.append(line).append("\": ").append(error->message);
            return Parts_error{number, message};
        }
        values.push_back(std::get<double>(reading));
    }
    if (values.empty())
        return Parts_error{0, "no values: write one value a line, such as 4k7"};
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

Parts_reading Load_parts(const std::filesystem::path& file, Quantity quantity) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return Parts_error{0, "cannot be read"};
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad())
        return Parts_error{0, "cannot be read"};
    return Read_parts(text.str(), quantity);
}

} // namespace design
