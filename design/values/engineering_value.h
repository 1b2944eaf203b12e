#pragma once

#include "values/quantity.h"

#include <string>
#include <string_view>
#include <variant>

namespace design {

// Why a text is no value: where it goes wrong (a 1-based character position, 0 when the text as a
// whole is at fault) and a sentence that says what is wrong and what would be right.
struct Value_error {
    int position = 0;
    std::string message;
};

// A text read as a value of a quantity, in SI units, or why it is none.
using Value_reading = std::variant<double, Value_error>;

// Reads a value as a person writes it, in any locale: a decimal number with "." and an optional
// exponent, an optional SI prefix (p n u µ m k K M G) and unit, with or without a space ("4.7k",
// "0.1 µF", "1.5kHz", "10ms", "60%"), or the letter code of IEC 60062 ("4k7", "2R2", "4n7",
// "1M5"). Refuses zero, negative and non-finite values, and values beyond what the quantity can
// sensibly be (a resistor above 1 TΩ, a capacitor above 1 F, ...). The result is the double
// nearest to the value the text spells.
Value_reading Read_value(std::string_view text, Quantity quantity);

// The text without the spaces and tabs around it.
std::string_view Trimmed(std::string_view text);

// A value with an SI prefix, 4 significant digits (or `digits`, 1 to 17) and no trailing zeros:
// "1.002 kHz", "47 kΩ", "10 nF", "59.8 %".
std::string Format_value(double value, Quantity quantity, int digits = 4);

} // namespace design
