/*
 * Maps each quantity handled here to its unit's symbol, with the ohm written as the Greek capital
 * omega, U+03A9.
 */
#include "quantity.h"

namespace design {

std::string_view Unit_symbol(Quantity quantity) {
    switch (quantity) {
    case Quantity::Resistance:
        return "\u03A9";
    case Quantity::Capacitance:
        return "F";
    case Quantity::Frequency:
        return "Hz";
    case Quantity::Time:
        return "s";
    case Quantity::Percent:
        return "%";
    }
    return "";
}

} // namespace design
