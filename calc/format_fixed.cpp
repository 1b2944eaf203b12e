#include "format_fixed.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <limits>
#include <system_error>

namespace calc {
namespace {

std::string Padded(const char* first, const char* last, int width) {
    const auto length = static_cast<std::size_t>(last - first);
    const auto padding =
        width > 0 && static_cast<std::size_t>(width) > length ? width - length : std::size_t{0};
    std::string text(padding, ' ');
    text.append(first, length);
    return text;
}

} // namespace

std::string Format_fixed(double value, int width, int decimals) {
    decimals = std::max(decimals, 0);
    // Every result the window shows fits here, so the usual case allocates nothing but the text.
    std::array<char, 64> usual;
    const auto result =
        std::to_chars(usual.begin(), usual.end(), value, std::chars_format::fixed, decimals);
    if (result.ec == std::errc{})
        return Padded(usual.data(), result.ptr, width);

    // Sign, every integer digit of the largest double, point and decimals: room for any value.
    std::string wide(std::numeric_limits<double>::max_exponent10 + 3 + decimals, '\0');
    const auto end = std::to_chars(wide.data(), wide.data() + wide.size(), value,
                                   std::chars_format::fixed, decimals)
                         .ptr;
    return Padded(wide.data(), end, width);
}

} // namespace calc
