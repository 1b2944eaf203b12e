#include "pictures/spice_netlist.h"

#include "values/engineering_value.h"
#include "values/number_text.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace design {
namespace {

// The measurements sample the output at this many points a period, at least: a crossing is
// found to a fraction of a per mille. At extreme duty cycles the shorter half of the cycle
// needs its own points too, or its crossings are found steps late.
constexpr double Steps_a_period = 2000;
constexpr double Steps_a_half = 400;

// The chip as ngspice sees it. The reset input, while low, clears the latch; the latch is set
// while the trigger input is below a third of the
// supply and reset while the threshold input is above two thirds, and holds otherwise; the
// discharge switch and the output follow it after the chip's delay, which a ramp between two
// rails measures out; the threshold pin draws its current from the timing network.
// The latch and the delay start set (the astable, its output high) or reset (the one-shot,
// waiting for its trigger).
std::string Subcircuit(const Chip& chip, double vcc, bool set) {
    const std::string state = set ? "1" : "0";
    const std::string delay = chip.delay > 0 ? "Bramp gnd r I = V(q,gnd) > 0.5 ? (V(r,gnd) < 1 ? " +
                                                   Spice_value(0.5e-9 / chip.delay) +
                                                   " : 0) : (V(r,gnd) > 0 ? " +
                                                   Spice_value(-0.5e-9 / chip.delay) +
                                                   " : 0)\n"
                                                   "Cramp r gnd 1n IC=" +
                                                   state + "\n"
                                             : "Bramp r gnd V = V(q,gnd)\n";
    const double on = chip.discharge_resistance > 0 ? chip.discharge_resistance : 1e-3;
    return ".subckt timer555 vcc gnd trig thres dis out reset\n"
           "Blatch qn gnd V = V(reset,gnd) < " +
           Spice_value(vcc / 2) + " ? 0 : V(trig,gnd) < " + Spice_value(vcc / 3) +
           " ? 1 : (V(thres,gnd) > " + Spice_value(vcc * 2 / 3) +
           " ? 0 : (V(q,gnd) > 0.5 ? 1 : 0))\n"
           "Rlatch qn q 1\n"
           "Clatch q gnd 1p IC=" +
           state + "\n" + delay +
           "Bswitch on gnd V = V(r,gnd) < 0.5 ? 1 : 0\n"
           "Sdischarge dis gnd on gnd discharge\n"
           ".model discharge sw vt=0.5 vh=0.1 ron=" +
           Spice_value(on) +
           " roff=1T\n"
           "Ithreshold thres gnd " +
           Spice_value(chip.threshold_current) +
           "\n"
           "Bout out gnd V = V(r,gnd) >= 0.5 ? " +
           Spice_value(vcc - chip.output_drop) +
           " : 0\n"
           ".ends timer555\n";
}

std::string Header(const std::string& what, const Conditions& conditions) {
    const Chip& chip = conditions.model.Chip_used();
    return "* 555 timer " + what + ", " + Conditions_text(conditions) +
           (chip.ideal ? ": the textbook chip, no delay, current or on-resistance\n"
                       : ": figures from its data sheet\n") +
           "* written by timer555; run it with: ngspice -b FILE\n";
}

// The capacitor's leakage, as the program takes it: a steady current across C, its kind's typical
// figure, with the most its data sheet allows one word away. None for the ideal capacitor.
std::string Leakage_source(const Capacitor_part& capacitor) {
    if (capacitor.leakage_most <= 0)
        return {};
    return "* C's leakage, a steady current: " +
           Format_value(capacitor.leakage_typical, Quantity::Current) + " typical; for the most " +
           std::string(capacitor.kind->name) + " allows, " +
           Format_value(capacitor.leakage_most, Quantity::Current) +
           ", write leak={leak_most}\n"
           ".param leak_typical=" +
           Spice_value(capacitor.leakage_typical) +
           " leak_most=" + Spice_value(capacitor.leakage_most) +
           "\n.param leak={leak_typical}\n"
           "Ileak cap 0 {leak}\n";
}

// Where the output crosses half its swing, for the measurements.
std::string Half_output(const Conditions& conditions) {
    const double vcc = conditions.model.Supply_used().vcc;
    return Spice_value((vcc - conditions.model.Chip_used().output_drop) / 2);
}

} // namespace

std::string Spice_value(double value) {
    static constexpr std::array<std::pair<int, const char*>, 9> Suffixes{{{12, "T"},
                                                                          {9, "G"},
                                                                          {6, "MEG"},
                                                                          {3, "k"},
                                                                          {0, ""},
                                                                          {-3, "m"},
                                                                          {-6, "u"},
                                                                          {-9, "n"},
                                                                          {-12, "p"}}};
    if (value == 0 || !std::isfinite(value))
        return value == 0 ? "0" : "1T";
    const double size = std::abs(value);
    auto suffix = Suffixes.back();
    for (const auto& s : Suffixes)
        if (size >= std::pow(10.0, s.first) * (1 - 1e-12)) {
            suffix = s;
            break;
        }
    return General_number(value / std::pow(10.0, suffix.first), 12) + suffix.second;
}

std::string Spice_netlist(const Astable_analysis& a) {
    const Conditions& conditions = a.conditions;
    const Chip& chip = conditions.model.Chip_used();
    const double vcc = conditions.model.Supply_used().vcc;
    const double period = a.timing.period;
    const bool diode = a.circuit == Circuit::Diode;
    // The first period starts from an empty capacitor and runs long; the measurements begin
    // after it, and six periods follow.
    const double settle = 2 * period, stop = settle + 6.5 * period;
    std::string netlist = Header(diode ? "astable, diode across R2" : "astable", conditions) +
                          "* predicted: " + Format_value(a.timing.frequency, Quantity::Frequency) +
                          ", duty " + Format_value(a.timing.duty, Quantity::Percent) + "\n" +
                          Subcircuit(chip, vcc, true) + "Vsupply vcc 0 " + Spice_value(vcc) +
                          "\nR1 vcc dis " + Spice_value(a.parts.r1) + "\nR2 dis cap " +
                          Spice_value(a.parts.r2) + "\n";
    if (diode) {
        // The diode as the program takes it: its forward drop, then no resistance one way and
        // none the other.
        const double drop = conditions.model.Diode_drop();
        netlist += "Vdiode dis anode " + Spice_value(drop) +
                   "\nBdiode anode cap I = V(anode,cap) > 0 ? V(anode,cap) * 1k : "
                   "V(anode,cap) * 1p\n";
    }
    const std::string half = Half_output(conditions), after = Spice_value(settle);
    const std::string step = Spice_value(
        std::min(period / Steps_a_period, std::min(a.timing.high, a.timing.low) / Steps_a_half));
    netlist += "C1 cap 0 " + Spice_value(a.parts.c) + "\n" + Leakage_source(a.capacitor) +
               "X1 vcc 0 cap cap dis out vcc timer555\n"
               ".ic v(cap)=0\n"
               ".tran " +
               step + " " + Spice_value(stop) + " 0 " + step +
               " uic\n"
               ".meas tran rise_a when v(out)=" +
               half + " rise=1 td=" + after + "\n.meas tran rise_b when v(out)=" + half +
               " rise=2 td=" + after + "\n.meas tran fall_a when v(out)=" + half +
               " fall=1 td=" + after + "\n.meas tran fall_b when v(out)=" + half +
               " fall=2 td=" + after +
               "\n.meas tran period param='rise_b - rise_a'\n"
               ".meas tran high param='fall_a > rise_a ? fall_a - rise_a : fall_b - rise_a'\n"
               ".meas tran frequency param='1 / period'\n"
               ".meas tran duty param='100 * high / period'\n"
               ".end\n";
    return netlist;
}

std::string Spice_netlist(const Monostable_analysis& m) {
    const Conditions& conditions = m.conditions;
    const double vcc = conditions.model.Supply_used().vcc;
    // The reset input clears the latch at the start and the capacitor settles at the discharge
    // pin's voltage; a short low pulse on the trigger input then starts the one-shot. The window
    // holds the pulse with the most leakage too, where that ends.
    const double most = conditions.model.With_leakage(Leakage::Most).Pulse(m.parts);
    const double longest = std::isfinite(most) ? std::max(m.pulse, most) : m.pulse;
    const double start = m.pulse / 5, width = m.pulse / 20, stop = start + 1.5 * longest;
    return Header("monostable", conditions) + "* predicted: pulse " +
           Format_value(m.pulse, Quantity::Time) + "\n" +
           Subcircuit(conditions.model.Chip_used(), vcc, false) + "Vsupply vcc 0 " +
           Spice_value(vcc) + "\nVtrigger trig 0 PULSE(" + Spice_value(vcc) + " 0 " +
           Spice_value(start) + " 1n 1n " + Spice_value(width) + " " + Spice_value(4 * stop) +
           ")\nVreset reset 0 PWL(0 0 " + Spice_value(start / 2) + " 0 " +
           Spice_value(start / 2 + 1e-9) + " " + Spice_value(vcc) + ")\nR1 vcc cap " +
           Spice_value(m.parts.r1) + "\nC1 cap 0 " + Spice_value(m.parts.c) + "\n" +
           Leakage_source(m.capacitor) +
           "X1 vcc 0 trig cap cap out reset timer555\n"
           ".ic v(cap)=0\n"
           ".tran " +
           Spice_value(m.pulse / Steps_a_period) + " " + Spice_value(stop) + " 0 " +
           Spice_value(m.pulse / Steps_a_period) +
           " uic\n"
           ".meas tran pulse trig v(out) val=" +
           Half_output(conditions) + " rise=1 targ v(out) val=" + Half_output(conditions) +
           " fall=1\n"
           ".end\n";
}

} // namespace design
