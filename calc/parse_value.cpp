#include "parse_value.h"

#include <charconv>
#include <cstddef>
#include <system_error>

namespace calc {
namespace {

bool Is_digit(char c) {
    return c >= '0' && c <= '9';
}

std::int32_t Position(std::size_t index) {
    return static_cast<std::int32_t>(index + 1);
}

// Index of the first character past the grammar's longest matching prefix, or text.size().
std::size_t Grammar_end(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && Is_digit(text[i]))
        ++i;
    if (i == 0 || i == text.size() || text[i] != '.')
        return i;
    ++i;
    const std::size_t fraction_start = i;
    while (i < text.size() && Is_digit(text[i]))
        ++i;
    return i == fraction_start ? fraction_start : i;
}

bool Overflows(std::string_view number) {
    if (!number.empty() && number.back() == '.')
        number.remove_suffix(1);
    double ignored = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), ignored,
                                        std::chars_format::fixed);
    return result.ec == std::errc::result_out_of_range;
}

} // namespace

Parsed_value Parse_value(std::string_view text) {
    const std::size_t end = Grammar_end(text);
    if (end != text.size() || text.empty() || text.back() == '.')
        return {0, Position(end)};

    double value = 0;
    const auto result =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (result.ec == std::errc{})
        return {value, 0};

    // Out of range: below the smallest double the value is simply 0; above the largest, the
    // longer a prefix, the larger its value, so search for the shortest prefix that overflows.
    if (text.find_first_not_of('0') == text.find('.'))
        return {0, 0};
    std::size_t fits = 0;
    std::size_t overflows = text.size();
    while (overflows - fits > 1) {
        const std::size_t middle = fits + (overflows - fits) / 2;
        (Overflows(text.substr(0, middle)) ? overflows : fits) = middle;
    }
    return {0, Position(overflows - 1)};
}

} // namespace calc
