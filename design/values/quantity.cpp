/*
 * Looks a quantity's unit symbol up in a table, the enumerator's value being the index.
 */
#include "values/quantity.h"

namespace design {

std::string_view Unit_symbol(Quantity quantity) {
    static constexpr std::string_view Symbols[] = {"\u03A9", "F", "Hz", "s", "%", "V", "A"};
    return Symbols[static_cast<std::size_t>(quantity)];
}

} // namespace design
