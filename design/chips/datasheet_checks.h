#pragma once

#include "chips/timer_circuit.h"
#include "chips/timing_model.h"

#include <string>
#include <vector>

namespace design {

// What a warning is about, for a face to mark it and a test to ask for it.
enum class Warning_kind {
    R1_small,         // below what the discharge pin is specified for
    Resistance_large, // above what the threshold current allows
    Threshold_shift,  // the threshold current moves the timing, or keeps it from ending
    Timer_stops,      // the discharge pin holds the capacitor where the timer cannot run
    C_small,
    C_large,
    Frequency_high,
    Leakage_stops,         // the capacitor's most leakage may stop the timer
    C_not_made,            // a value the capacitor's kind is not usually made in
    C_loses_under_voltage, // a class-2 ceramic, whose loss under voltage is not modelled
    C_beyond_temperatures, // temperatures beyond those the kind's drift is given for
};

// A warning as a value: its kind, its subject in a few words for a table's cell ("R1 below
// 1 kΩ", the part or figure it concerns and how), and its whole sentence for the details and
// reports ("R1 below 1 kΩ: the discharge transistor sinks about 15 mA at most at 15 V").
struct Warning {
    Warning_kind kind;
    std::string subject;
    std::string text;
    bool operator==(const Warning&) const = default;
};

// Warnings, never refusals, for parts and results outside what the chip's data sheet allows on
// its supply. The ideal chip keeps the common bipolar 555 data sheets' fixed limits.
std::vector<Warning> Datasheet_warnings(const Astable_parts& parts, Circuit circuit,
                                        const Timing_model& model = {});
std::vector<Warning> Datasheet_warnings(const Monostable_parts& parts,
                                        const Timing_model& model = {});

// The warnings' whole sentences, in order.
std::vector<std::string> Warning_texts(const std::vector<Warning>& warnings);

} // namespace design
