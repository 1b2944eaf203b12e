#pragma once

#include "values/preferred_series.h"

namespace design {

// What each face offers and starts with: one place, so that the command line, the designer and
// the web page agree.
inline constexpr Series Resistor_series[] = {Series::E6,  Series::E12, Series::E24,
                                             Series::E48, Series::E96, Series::E192};
inline constexpr Series Capacitor_series[] = {Series::E3, Series::E6, Series::E12, Series::E24};
struct Part_defaults {
    Series series;
    double low, high;
};
inline constexpr Part_defaults Resistor_defaults{Series::E24, 1e3, 1e6};
inline constexpr Part_defaults Capacitor_defaults{Series::E6, 1e-9, 100e-6};
// Percent: resistors on hand and analysed parts carry no series to take a tolerance from.
inline constexpr double Default_resistor_tolerance = 5;
inline constexpr double Default_capacitor_tolerance = 10;
inline constexpr int Default_top = 10;
// The chip is NE555 (Default_chip) on 5 V; the diode drops a silicon diode's 0.7 V.
inline constexpr double Default_vcc = 5;          // V
inline constexpr double Default_diode_drop = 0.7; // V
inline constexpr double Default_temperature = 25; // °C, both ends of the range
inline constexpr double Least_temperature = -100, Most_temperature = 200;
inline constexpr int Most_top = 1000;
// Percent: a supply that holds its voltage.
inline constexpr double Default_supply_tolerance = 0;

} // namespace design
