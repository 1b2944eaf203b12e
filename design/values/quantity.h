#pragma once

#include <string_view>

namespace design {

// What a value measures; it decides the unit a text may carry and the unit it is written with.
// Tables are indexed by it, in this order.
enum class Quantity { Resistance, Capacitance, Frequency, Time, Percent, Voltage, Current };

// The unit written after a value of the quantity, UTF-8: "Ω", "F", "Hz", "s", "%", "V", "A".
std::string_view Unit_symbol(Quantity quantity);

} // namespace design
