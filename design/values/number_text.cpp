#include "values/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>

// Floating-point <charconv> arrived in GCC 11 and in LLVM's libc++ only after 14.
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#define TIMER555_FLOAT_CHARCONV 1
#else
#define TIMER555_FLOAT_CHARCONV 0
#endif

namespace design {
namespace {

bool Is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Whether the whole text is what from_chars reads in its fixed and scientific formats.
bool Is_decimal(std::string_view text) {
    std::size_t at = 0;
    const auto digits = [&] {
        const std::size_t start = at;
        while (at < text.size() && Is_digit(text[at]))
            ++at;
        return at - start;
    };
    if (at < text.size() && text[at] == '-')
        ++at;
    std::size_t mantissa = digits();
    if (at < text.size() && text[at] == '.') {
        ++at;
        mantissa += digits();
    }
    if (mantissa == 0)
        return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-'))
            ++at;
        if (digits() == 0)
            return false;
    }
    return at == text.size();
}

// The C library's decimal point under the current locale, for the portable functions only.
char Locale_point() {
    const char* point = std::localeconv()->decimal_point;
    return point && point[0] ? point[0] : '.';
}

std::string Printed(const char* format, int digits, double value) {
    // A whole number in fixed notation may need 309 digits and more: ask for the length first.
    const int length = std::snprintf(nullptr, 0, format, digits, value);
    if (length <= 0)
        return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, digits, value);
    text.pop_back();
    if (const char point = Locale_point(); point != '.')
        for (char& c : text)
            if (c == point)
                c = '.';
    return text;
}

#if TIMER555_FLOAT_CHARCONV
// The power of ten of a decimal text's first significant digit ("0.05e3" gives 1): from_chars
// says out of range at both ends of a double's range, and this tells which.
long Order_of_magnitude(std::string_view text) {
    const auto e = text.find_first_of("eE");
    const std::string_view mantissa = text.substr(0, e);
    long order = 0;
    const auto point = std::min(mantissa.find('.'), mantissa.size());
    const auto first = mantissa.find_first_of("123456789");
    if (first != std::string_view::npos)
        order = first < point ? static_cast<long>(point - first) - 1
                              : -static_cast<long>(first - point);
    if (e != std::string_view::npos)
        order += std::clamp(std::strtol(std::string(text.substr(e + 1)).c_str(), nullptr, 10),
                            -100000L, 100000L);
    return order;
}

template <typename... Format> std::string Charconv(double value, Format... format) {
    std::array<char, 64> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format...);
    return {buffer.data(), end.ptr};
}
#endif

} // namespace

std::string Portable_scientific_number(double value, int digits) {
    return Printed("%.*e", digits, value);
}

std::string Portable_general_number(double value, int digits) {
    return Printed("%.*g", digits, value);
}

std::optional<double> Portable_read_number(std::string_view text) {
    if (!Is_decimal(text))
        return std::nullopt;
    std::string copy(text);
    if (const char point = Locale_point(); point != '.')
        for (char& c : copy)
            if (c == '.')
                c = point;
    return std::strtod(copy.c_str(), nullptr);
}

// The fewest significant digits that read back, then fixed or scientific notation, whichever is
// shorter, fixed on a tie: to_chars' rule.
std::string Portable_plain_number(double value) {
    if (!std::isfinite(value))
        return std::isnan(value) ? "nan" : value < 0 ? "-inf" : "inf";
    std::string scientific;
    for (int digits = 0; digits <= 17; ++digits) {
        scientific = Portable_scientific_number(value, digits);
        if (Portable_read_number(scientific) == value)
            break;
    }
    // scientific is "-d.ddde+XX"; fixed places the same digits by the exponent.
    const auto e = scientific.find('e');
    const bool negative = scientific.front() == '-';
    std::string digits;
    for (std::size_t i = negative ? 1 : 0; i < e; ++i)
        if (scientific[i] != '.')
            digits += scientific[i];
    const int exponent = std::atoi(scientific.c_str() + e + 1);
    std::string fixed = negative ? "-" : "";
    if (exponent < 0) {
        fixed += "0.";
        fixed.append(static_cast<std::size_t>(-exponent - 1), '0');
        fixed += digits;
    } else if (static_cast<std::size_t>(exponent) + 1 >= digits.size()) {
        // A whole number: to_chars writes its exact digits, which past 2^53 are not zeros.
        fixed += Printed("%.*f", 0, std::abs(value));
    } else {
        const auto point = static_cast<std::size_t>(exponent) + 1;
        fixed.append(digits, 0, point);
        fixed += '.';
        fixed.append(digits, point);
    }
    // printf writes the exponent with at least two digits, as to_chars does.
    return fixed.size() <= scientific.size() ? fixed : scientific;
}

#if TIMER555_FLOAT_CHARCONV

std::string Plain_number(double value) {
    return Charconv(value);
}

std::string Scientific_number(double value, int digits) {
    return Charconv(value, std::chars_format::scientific, digits);
}

std::string General_number(double value, int digits) {
    return Charconv(value, std::chars_format::general, digits);
}

std::optional<double> Read_number(std::string_view text) {
    if (!Is_decimal(text))
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range) {
        const double magnitude = Order_of_magnitude(text) < 0 ? 0.0 : INFINITY;
        return text.front() == '-' ? -magnitude : magnitude;
    }
    return value;
}

#else

std::string Plain_number(double value) {
    return Portable_plain_number(value);
}
std::string Scientific_number(double value, int digits) {
    return Portable_scientific_number(value, digits);
}
std::string General_number(double value, int digits) {
    return Portable_general_number(value, digits);
}
std::optional<double> Read_number(std::string_view text) {
    return Portable_read_number(text);
}

#endif

std::string Decimal_number(double value) {
    const std::string plain = Plain_number(value);
    const auto e = plain.find('e');
    if (e == std::string::npos)
        return plain; // also "inf" and "nan", which have no digits to move
    const bool negative = plain.front() == '-';
    std::string mantissa = plain.substr(negative ? 1 : 0, e - (negative ? 1 : 0));
    const int exponent = std::stoi(plain.substr(e + 1));
    // The digits alone, and where the point falls among them.
    const auto point = mantissa.find('.');
    int before = static_cast<int>(point == std::string::npos ? mantissa.size() : point);
    if (point != std::string::npos)
        mantissa.erase(point, 1);
    before += exponent;
    std::string text;
    if (before <= 0)
        text = "0." + std::string(static_cast<std::size_t>(-before), '0') + mantissa;
    else if (before >= static_cast<int>(mantissa.size()))
        text = mantissa + std::string(static_cast<std::size_t>(before) - mantissa.size(), '0');
    else
        text = mantissa.substr(0, static_cast<std::size_t>(before)) + "." +
               mantissa.substr(static_cast<std::size_t>(before));
    return (negative ? "-" : "") + text;
}

} // namespace design
