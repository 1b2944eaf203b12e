#include "chips/chip.h"

#include "values/engineering_value.h"

#include <algorithm>
#include <array>

namespace design {
namespace {

Chip Ideal() {
    Chip c;
    c.name = "ideal";
    c.vcc_min = 1e-3; // any supply: the textbook formulas do not depend on it
    c.vcc_max = 1e3;
    c.ideal = true;
    return c;
}

// Texas Instruments SLFS022 (NE555, SA555, SE555), with the discharge pin's saturation from
// ST's NE555 data sheet. Typical figures unless said.
Chip Ne555() {
    Chip c;
    c.name = "NE555";
    c.covers = "SA555, LM555";
    c.vcc_min = 4.5; // recommended operating conditions
    c.vcc_max = 16;
    c.astable = {2.25, 0.3, 150}; // initial error, supply sensitivity, drift
    c.monostable = {1, 0.1, 50};  // (3 %, 0.5 %/V at most)
    c.threshold_current = 30e-9;  // 250 nA at most
    c.threshold_current_most = 250e-9;
    c.trigger_current = 0.5e-6;  // 0.9 µA at most
    c.discharge_resistance = 18; // ST: 80 mV at 4.5 mA, 5 V (180 mV at 15 mA, 15 V)
    c.discharge_current = {5, 4.5e-3, 15, 15e-3}; // ST's test currents for that saturation
    c.delay = 100e-9;         // no delay given; the output's rise and fall times, 100 ns
    c.most_frequency = 100e3; // ST TS555 data sheet: f(max) NE555 = 0.1 MHz
    c.output_drop = 1.7;      // 3.3 V out at 5 V, 100 mA
    c.supply_current = {5, 3e-3, 15, 10e-3}; // output low
    return c;
}

// Texas Instruments SLFS043 (TLC555, LinCMOS). Typical figures at 5 V unless said.
Chip Tlc555() {
    Chip c;
    c.name = "TLC555";
    c.vcc_min = 2;
    c.vcc_max = 15;
    c.astable = {1, 0.1, 75};    // 3 %, 0.5 %/V at most; no drift given: LMC555's figure
    c.monostable = {1, 0.1, 75}; // given for the astable only; taken as the same
    c.threshold_current = 10e-12;
    c.threshold_current_most = 75e-12; // TLC555C, 15 V, over 0 to 70 °C
    c.trigger_current = 10e-12;
    c.discharge_resistance = 14; // 0.14 V at 10 mA
    c.discharge_current = {5, 10e-3, 15, 100e-3};
    c.delay = 145e-9; // none given: what brings the model to the data sheet's 2.1 MHz at
                      // RA = 470 Ω, RB = 200 Ω, C = 200 pF
    c.most_frequency = 2.1e6;
    c.output_drop = 0.2; // 4.8 V at 1 mA
    c.supply_current = {5, 170e-6, 15, 360e-6};
    return c;
}

// Texas Instruments SNAS558 (LMC555, LMCMOS). Typical figures at 5 V unless said.
Chip Lmc555() {
    Chip c;
    c.name = "LMC555";
    c.vcc_min = 1.5;
    c.vcc_max = 15;
    // Timing accuracy at most: monostable 1.0 to 1.2 ms for 1.1 ms, astable 4.0 to 5.6 kHz for
    // 4.8 kHz; no typical spread is given.
    c.astable = {16.7, 0.3, 75};
    c.monostable = {9.1, 0.3, 75};
    c.threshold_current = 10e-12;
    c.threshold_current_most = 10e-12; // no maximum given
    c.trigger_current = 10e-12;
    c.discharge_resistance = 15; // 150 mV at 10 mA
    c.discharge_current = {1.5, 1e-3, 5, 10e-3};
    c.delay = 100e-9; // trigger propagation delay
    c.most_frequency = 3e6;
    c.output_drop = 0.3; // 4.7 V at 2 mA
    c.supply_current = {5, 100e-6, 12, 150e-6};
    return c;
}

// Philips ICM7555 data sheet (1994). Typical figures at 5 V unless said.
Chip Icm7555() {
    Chip c;
    c.name = "ICM7555";
    c.vcc_min = 3;
    c.vcc_max = 16;
    c.astable = {1, 0.1, 50};    // drift 50 ppm/°C at 5 V, 100 at 15 V
    c.monostable = {1, 0.1, 50}; // given for the astable only; taken as the same
    c.threshold_current = 20e-12;
    c.threshold_current_most = 50e-12;
    c.trigger_current = 20e-12;
    c.discharge_resistance = 20;                 // 0.2 V at 10 mA (0.4 V at most)
    c.discharge_current = {5, 10e-3, 15, 30e-3}; // 10 mA test current, in proportion at 15 V
    c.delay = 100e-9;                            // none given: the CMOS timers' usual 100 ns
    c.most_frequency = 500e3;
    c.output_drop = 0.5; // 4.5 V at 1 mA
    c.supply_current = {3, 50e-6, 16, 180e-6};
    return c;
}

// ST TS555 data sheet (DocID4077). Typical figures at 5 V unless said.
Chip Ts555() {
    Chip c;
    c.name = "TS555";
    c.vcc_min = 2;
    c.vcc_max = 16;
    c.astable = {3, 0.1, 75};     // astable frequency accuracy; shift 5 to 12 V
    c.monostable = {2, 0.38, 75}; // timing accuracy; shift at 5 V ± 1 V
    c.threshold_current = 10e-12;
    c.threshold_current_most = 10e-12; // no maximum given
    c.trigger_current = 10e-12;
    c.discharge_resistance = 20; // 0.2 V at 10 mA
    c.discharge_current = {5, 10e-3, 12, 80e-3};
    c.delay = 100e-9; // trigger propagation delay
    c.most_frequency = 2.7e6;
    c.output_drop = 0.4; // 4.6 V at 2 mA
    c.supply_current = {3, 90e-6, 5, 110e-6};
    return c;
}

const std::array<Chip, 6>& Table() {
    static const std::array<Chip, 6> chips{Ideal(),  Ne555(),   Tlc555(),
                                           Lmc555(), Icm7555(), Ts555()};
    return chips;
}

bool Same_name(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        auto lower = [](char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
        };
        return lower(x) == lower(y);
    });
}

// Below the first point the figure shrinks in proportion to the supply, so that it stays positive.
double Along(const Chip::Two_points& p, double vcc) {
    if (vcc < p.volt_a)
        return p.value_a * vcc / p.volt_a;
    const double slope = (p.value_b - p.value_a) / (p.volt_b - p.volt_a);
    return p.value_a + slope * (vcc - p.volt_a);
}

} // namespace

std::span<const Chip> Chips() {
    return Table();
}

const Chip& Ideal_chip() {
    return Table()[0];
}

const Chip& Default_chip() {
    return Table()[1];
}

const Chip* Chip_named(std::string_view name) {
    for (const auto& chip : Table()) {
        if (Same_name(chip.name, name))
            return &chip;
        // The other names the same part is sold under ("SA555, LM555") name it too.
        for (std::string_view rest = chip.covers; !rest.empty();) {
            const auto comma = rest.find(',');
            std::string_view other = rest.substr(0, comma);
            while (other.starts_with(' '))
                other.remove_prefix(1);
            if (!other.empty() && Same_name(other, name))
                return &chip;
            rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
        }
    }
    return nullptr;
}

std::string Chip_names() {
    std::string names;
    const auto& chips = Table();
    for (std::size_t i = 0; i < chips.size(); ++i)
        names.append(i == 0 ? "" : i + 1 == chips.size() ? " or " : ", ").append(chips[i].name);
    return names;
}

std::string Chip_description(const Chip& chip) {
    if (chip.ideal)
        return "The textbook formulas: no delays, currents or on-resistance";
    return std::string(chip.name) +
           (chip.covers.empty() ? "" : " (also " + std::string(chip.covers) + ")") + ", " +
           Format_value(chip.vcc_min, Quantity::Voltage) + " to " +
           Format_value(chip.vcc_max, Quantity::Voltage);
}

double Supply_current(const Chip& chip, double vcc) {
    return chip.ideal ? 0 : Along(chip.supply_current, vcc);
}

double Discharge_current(const Chip& chip, double vcc) {
    return chip.ideal ? 0 : Along(chip.discharge_current, vcc);
}

double Least_r1(const Chip& chip, double vcc) {
    return chip.ideal ? 0 : vcc / Discharge_current(chip, vcc);
}

double Most_timing_resistance(const Chip& chip, double vcc) {
    return chip.ideal ? 0 : vcc / 3 / chip.threshold_current_most;
}

} // namespace design
