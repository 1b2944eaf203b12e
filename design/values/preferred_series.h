#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace design {

// The preferred-number series of IEC 60063, coarsest first.
enum class Series { E3, E6, E12, E24, E48, E96, E192 };

inline constexpr Series All_series[] = {Series::E3,  Series::E6,  Series::E12, Series::E24,
                                        Series::E48, Series::E96, Series::E192};

std::string_view Series_name(Series series);
std::optional<Series> Series_named(std::string_view name);
// The series' name, or `none` for a value that belongs to none.
std::string Series_text(const std::optional<Series>& series, std::string_view none);

// The tolerance, in percent, that parts of the series are sold with: E3 and E6 20, E12 10,
// E24 5, E48 2, E96 1, E192 0.5.
double Series_tolerance(Series series);

// The significant digits of one decade, as integers: 10 22 47 for E3; 100 ... 988 for E192.
std::span<const int> Series_mantissas(Series series);

// Every value of the series from low to high, both included, ascending; each is the double
// nearest to its decimal value.
std::vector<double> Series_values(Series series, double low, double high);

// The coarsest series that holds the value exactly (4.7 kΩ is E3, 4.64 kΩ E48, 4.75 kΩ E96), if
// any.
std::optional<Series> Coarsest_series(double value);

} // namespace design
