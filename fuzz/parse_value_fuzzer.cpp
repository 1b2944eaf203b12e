// Fuzz target for Parse_value. It checks the grammar's promises, not just the absence of crashes:
// the status is 0 exactly for texts of the form digits, optionally "." and digits; otherwise it is
// the 1-based position of the first character that does not fit, or of the first digit that makes
// the number too large for a double.
#include "parse_value.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <system_error>

namespace {

[[noreturn]] void Fail(std::string_view text, std::int32_t code, const char* why) {
    std::fprintf(stderr, "Parse_value(\"%.*s\") gave status %d: %s\n",
                 static_cast<int>(text.size() < 80 ? text.size() : 80), text.data(),
                 static_cast<int>(code), why);
    std::abort();
}

bool Is_digit(char c) {
    return c >= '0' && c <= '9';
}

bool Overflows(std::string_view number) {
    if (!number.empty() && number.back() == '.')
        number.remove_suffix(1);
    double value = 0;
    return std::from_chars(number.data(), number.data() + number.size(), value,
                           std::chars_format::fixed)
               .ec == std::errc::result_out_of_range;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = calc::Parse_value(text);

    // How far the text can still be read as the start of a number.
    std::size_t fits = 0;
    while (fits < size && Is_digit(text[fits]))
        ++fits;
    const std::size_t whole_digits = fits;
    std::size_t fraction_digits = 0;
    const bool has_point = whole_digits > 0 && fits < size && text[fits] == '.';
    if (has_point) {
        ++fits;
        while (fits < size && Is_digit(text[fits])) {
            ++fits;
            ++fraction_digits;
        }
    }
    const bool grammatical =
        fits == size && whole_digits > 0 && (!has_point || fraction_digits > 0);

    if (!grammatical) {
        if (parsed.code != static_cast<std::int32_t>(fits + 1))
            Fail(text, parsed.code, "not the position of the first misfit");
        return 0;
    }
    if (parsed.code == 0) {
        if (!(parsed.value >= 0))
            Fail(text, parsed.code, "a number read as negative or not a number");
        return 0;
    }
    // A grammatical text fails only when it is too large, and then exactly at the digit that
    // makes it so.
    const auto at = static_cast<std::size_t>(parsed.code);
    if (parsed.code < 1 || at > size || !Overflows(text.substr(0, at)) ||
        Overflows(text.substr(0, at - 1)))
        Fail(text, parsed.code, "a number refused though it fits in a double");
    return 0;
}
