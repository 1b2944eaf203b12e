#include "chips/datasheet_checks.h"

#include "values/engineering_value.h"

#include <cmath>
#include <limits>

namespace design {
namespace {

constexpr double Least_r1 = 1e3;
constexpr double Most_resistance = 20e6;
constexpr double Least_c = 100e-12;
constexpr double Most_c = 100e-6;
constexpr double Most_frequency = 100e3;
// The threshold pin's current may move the timing this much, as a fraction, before it is said.
constexpr double Threshold_shift = 0.01;

void Warn(std::vector<Warning>& warnings, Warning_kind kind, std::string subject,
          const std::string& reason) {
    std::string text = subject + (reason.empty() ? "" : ": " + reason);
    warnings.push_back({kind, std::move(subject), std::move(text)});
}

void Check_c(double c, std::vector<Warning>& warnings) {
    if (c < Least_c)
        Warn(warnings, Warning_kind::C_small, "C below 100 pF",
             "a board's stray capacitance is tens of picofarads");
    if (c > Most_c)
        Warn(warnings, Warning_kind::C_large, "C above 100 \u00B5F",
             "capacitors this large are not recommended");
}

// The limits every bipolar 555 data sheet gives, whatever the supply: the ideal chip's.
void Check_fixed(double r1, double c, double resistance, const std::string& sum_name,
                 std::vector<Warning>& warnings) {
    if (r1 < Least_r1)
        Warn(warnings, Warning_kind::R1_small, "R1 below 1 k\u03A9",
             "the discharge transistor sinks about 15 mA at most at 15 V");
    Check_c(c, warnings);
    if (resistance > Most_resistance)
        Warn(warnings, Warning_kind::Resistance_large, sum_name + " above 20 M\u03A9",
             "the most any data sheet allows, at 15 V (about 3.4 M\u03A9 at 5 V)");
}

// The chip's own limits on its supply; `shift` is how far, as a fraction, the threshold pin's
// current moves the timing.
void Check_chip(double r1, double resistance, const std::string& sum_name, double shift,
                const Timing_model& model, std::vector<Warning>& warnings) {
    const Chip& chip = model.Chip_used();
    const double vcc = model.Supply_used().vcc;
    const std::string name(chip.name), at = " at " + Format_value(vcc, Quantity::Voltage);
    if (const double least = design::Least_r1(chip, vcc); r1 < least)
        Warn(warnings, Warning_kind::R1_small,
             "R1 below " + Format_value(least, Quantity::Resistance),
             "the " + name + "'s discharge pin is specified for " +
                 Format_value(Discharge_current(chip, vcc), Quantity::Current) + at);
    if (const double most = Most_timing_resistance(chip, vcc); resistance > most)
        Warn(warnings, Warning_kind::Resistance_large,
             sum_name + " above " + Format_value(most, Quantity::Resistance),
             "the " + name + "'s threshold current, up to " +
                 Format_value(chip.threshold_current_most, Quantity::Current) +
                 ", needs a third of Vcc across them" + at);
    if (!(shift <= Threshold_shift)) {
        const std::string text =
            sum_name + " so large that the " + name + "'s threshold current " +
            (std::isfinite(shift)
                 ? "moves the timing by " + Format_value(shift * 100, Quantity::Percent)
                 : std::string("keeps the capacitor below the threshold"));
        warnings.push_back({Warning_kind::Threshold_shift, sum_name + " too large", text});
    }
}

double Shift(double with, double without) {
    return std::abs(with / without - 1);
}

} // namespace

std::vector<Warning> Datasheet_warnings(const Astable_parts& parts, Circuit circuit,
                                        const Timing_model& model) {
    std::vector<Warning> warnings;
    const Astable_timing timing = model.Astable(parts, circuit);
    const double frequency = timing.frequency;
    if (model.Ideal()) {
        Check_fixed(parts.r1, parts.c, parts.r1 + parts.r2, "R1 + R2", warnings);
        if (frequency > Most_frequency)
            Warn(warnings, Warning_kind::Frequency_high, "frequency above 100 kHz",
                 "the simple formula loses accuracy there");
        return warnings;
    }
    // Without the threshold current the capacitor always charges; it stops short of a third of
    // Vcc on the way down only where R1's current holds the discharge pin up there, which is no
    // fault of the threshold current.
    const Astable_timing free = model.Without_threshold_current().Astable(parts, circuit);
    const bool stays_low = frequency == 0 && timing.duty == 0;
    if (stays_low)
        warnings.push_back({Warning_kind::Timer_stops, "R1 stops the timer",
                            "R1 so small that the " + std::string(model.Chip_used().name) +
                                "'s discharge pin stays above 1/3 Vcc: the capacitor never "
                                "discharges that far and the output stays low"});
    // A timer that stays high does so by the threshold current, whatever R1 does; one that runs
    // only as the pin draws the capacitor down (`held_up`), or would stay high for the
    // capacitor's leakage alone, owes it nothing.
    const bool held_up =
        std::isfinite(timing.period) && !std::isfinite(free.period) && free.duty == 0;
    if (held_up)
        warnings.push_back({Warning_kind::Timer_stops, "R1 nearly stops the timer",
                            "R1 so small that the " + std::string(model.Chip_used().name) +
                                "'s discharge pin stays above 1/3 Vcc: the capacitor falls that "
                                "far only as the threshold pin draws it down, which a part may "
                                "not"});
    const bool leakage_holds = !std::isfinite(free.period) && free.duty != 0 &&
                               std::isfinite(model.Without_threshold_current()
                                                 .With_leakage(Leakage::None)
                                                 .Astable(parts, circuit)
                                                 .period);
    const double shift = std::isfinite(free.period) ? Shift(1 / frequency, free.period)
                         : stays_low || held_up || leakage_holds
                             ? 0
                             : std::numeric_limits<double>::infinity();
    Check_chip(parts.r1, parts.r1 + parts.r2, "R1 + R2", shift, model, warnings);
    Check_c(parts.c, warnings);
    if (const double most = model.Chip_used().most_frequency; frequency > most)
        Warn(warnings, Warning_kind::Frequency_high,
             "frequency above " + Format_value(most, Quantity::Frequency),
             "the most the " + std::string(model.Chip_used().name) + "'s data sheet gives");
    return warnings;
}

std::vector<Warning> Datasheet_warnings(const Monostable_parts& parts, const Timing_model& model) {
    std::vector<Warning> warnings;
    if (model.Ideal()) {
        Check_fixed(parts.r1, parts.c, parts.r1, "R1", warnings);
        return warnings;
    }
    // As in the astable: only the threshold pin's current is blamed for what it causes.
    const double free = model.Without_threshold_current().Pulse(parts);
    if (model.Pulse_fault(parts.r1, parts.c) == Timing_model::Endless_pulse::Rests_past_threshold)
        warnings.push_back({Warning_kind::Timer_stops, "R1 allows no pulse",
                            "R1 so small that the " + std::string(model.Chip_used().name) +
                                "'s discharge pin holds the capacitor above 2/3 Vcc: it starts "
                                "past the threshold and no pulse is timed"});
    Check_chip(parts.r1, parts.r1, "R1", std::isfinite(free) ? Shift(model.Pulse(parts), free) : 0,
               model, warnings);
    Check_c(parts.c, warnings);
    return warnings;
}

std::vector<std::string> Warning_texts(const std::vector<Warning>& warnings) {
    std::vector<std::string> texts;
    for (const auto& warning : warnings)
        texts.push_back(warning.text);
    return texts;
}

} // namespace design
