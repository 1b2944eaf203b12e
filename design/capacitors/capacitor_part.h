#pragma once

#include "chips/conditions.h"
#include "chips/datasheet_checks.h"
#include "chips/timer_circuit.h"
#include "chips/tolerance.h"

#include <optional>
#include <string>
#include <vector>

namespace design {

// One design's capacitor as it will be on the board: its kind and rating, how far it may be off
// its value (the tolerance given, or its kind's own; then its drift over the temperatures), and
// what it lets through at the upper threshold, typically and at the most its data sheet allows.
struct Capacitor_part {
    const Capacitor_kind* kind = &Ideal_capacitor();
    double rated_voltage = 0;                      // V
    double tolerance_down = 10, tolerance_up = 10; // percent
    double drift_down = 0, drift_up = 0;           // percent
    double leakage_typical = 0, leakage_most = 0;  // A
    // The temperatures reach beyond those the kind's drift is given for.
    bool beyond_temperatures = false;
};

Capacitor_part Capacitor_of(double c, const Tolerances& tolerances, const Conditions& conditions);

// The box of boards a design may become: the parts' tolerances, the capacitor's drift added to
// its own, and the supply's tolerance.
Part_spread Spread_of(const Capacitor_part& capacitor, const Tolerances& tolerances,
                      const Conditions& conditions);

// The capacitor's terms of the bands: its tolerance ("capacitor X7R ±10 %"; the ideal one's is
// "capacitor ±10 %"), its drift over the temperatures and, by how much it lengthens the charge
// (`lengthens`, percent, infinite when the timer stops), its most leakage.
std::vector<Band_term> Capacitor_terms(const Capacitor_part& capacitor,
                                       const Conditions& conditions, double lengthens,
                                       Timing_kind timing);

// What leakage the timing resistors leave room for, with every part at the top of its tolerance:
// the current they supply at the upper threshold, less the threshold pin's, their names ("R1",
// "R1 and R2") and how far up they are; and the capacitor's most leakage there.
struct Leakage_room {
    bool stops = false;  // the most leakage stops the timer, or keeps the pulse from ending
    double supplied = 0; // A
    std::string by;
    double resistor_up = 0; // percent
    double leakage = 0;     // A
};

// What a person should know about the capacitor: a timer its most leakage may stop, a value its
// kind is not usually made in, a loss under voltage the program does not model, temperatures
// beyond its kind's.
std::vector<Warning> Capacitor_warnings(double c, const Capacitor_part& capacitor,
                                        const Conditions& conditions, const Leakage_room& room,
                                        Timing_kind kind);

// "10 µF 16 V aluminium electrolytic", "100 nF C0G ceramic": the rating where it sets the
// leakage.
std::string Capacitor_text(double c, const Capacitor_part& capacitor);

} // namespace design
