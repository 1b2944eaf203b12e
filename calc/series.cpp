#include "series.h"

#include "value_lists.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

namespace calc {
namespace {

// The resistor texts in text order, each with its list index, so that a lookup is a binary search
// instead of a walk through all 73 entries.
constexpr auto Indexed_by_text = [] {
    std::array<std::pair<std::string_view, std::size_t>, Resistor_values.size()> entries;
    for (std::size_t i = 0; i < Resistor_values.size(); ++i)
        entries[i] = {Resistor_values[i], i};
    std::ranges::sort(entries);
    return entries;
}();

} // namespace

std::optional<std::string_view> Classify_series(std::string_view value_text) {
    const auto found = std::ranges::lower_bound(Indexed_by_text, value_text, {},
                                                &std::pair<std::string_view, std::size_t>::first);
    if (found == Indexed_by_text.end() || found->first != value_text)
        return std::nullopt;
    // E12 is every other E24 value from 1.0, so E12 values stand at the even indices.
    return found->second % 2 == 0 ? E12_and_E24 : E24_only;
}

} // namespace calc
