#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace design {

// Decimal numbers to and from text, never through the user's locale: a point, never a comma.
// Where the C++ library has floating-point <charconv> these are its functions; elsewhere (the
// WebAssembly build's library lacks them) the Portable_ ones below, which give the same texts.

// The shortest text that reads back as the same double, as to_chars writes it: "4700", "1e-07".
std::string Plain_number(double value);
// The same digits without an exponent, so that a column of numbers is in one notation:
// "4700", "0.0000001", "1234500000000000000000".
std::string Decimal_number(double value);
// `digits` digits after the point, as printf's %.*e writes it: "1.000e+03".
std::string Scientific_number(double value, int digits);
// At most `digits` significant digits, as printf's %.*g writes it: "4.7", "1e-07".
std::string General_number(double value, int digits);
// The whole text as a decimal number, as from_chars reads it: an optional minus sign, digits
// with an optional point, an optional exponent ("-1.5", "2e-3"); no sign '+', spaces, "inf" or
// hexadecimal. Too large for a double, it is infinite; too small, zero or subnormal. Nothing
// for other texts.
std::optional<double> Read_number(std::string_view text);

// The same through snprintf and strtod, correctly rounded by the C library and mended for a
// locale that writes a decimal comma. Public so that the tests compare them with <charconv>.
std::string Portable_plain_number(double value);
std::string Portable_scientific_number(double value, int digits);
std::string Portable_general_number(double value, int digits);
std::optional<double> Portable_read_number(std::string_view text);

} // namespace design
