#include "capacitors/capacitor_kind.h"

#include "values/engineering_value.h"
#include "values/number_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <limits>

namespace design {
namespace {

// Insulation resistance of Murata's GRM multilayer ceramics (C0G and class 2 alike): at least
// 10,000 MΩ or 500 Ω·F, whichever is smaller. Data sheets give only the least; a tenth of the
// most current is taken as typical, as measured parts sit well above the least resistance.
constexpr Capacitor_kind::Leakage Ceramic_leakage{0, 0, 10e9, 500, 0.1};
// Aluminium electrolytic and tantalum data sheets give a limit after a few minutes at the rated
// voltage; leakage then keeps falling while the part stays under voltage, by one to two orders
// of magnitude (Nippon Chemi-Con's note on leakage current against time), and is lower again
// below the rating. A tenth of the limit is taken as typical: the cautious end of that.
constexpr double Electrolytic_typical_share = 0.1;

std::array<Capacitor_kind, 9> Made_kinds() {
    std::array<Capacitor_kind, 9> kinds{};
    // EIA-198 class 1, C0G: 0 ± 30 ppm/°C from −55 to 125 °C (0.3 % over the 100 °C up to
    // 125 °C). Values: Murata GRM C0G, 1 pF to 100 nF; ±5 % (J) the usual timing tolerance.
    kinds[0] = {"c0g", "C0G ceramic",        "np0",          1e-12, 100e-9, 5,
                5,     {0.3, 0.3, -55, 125}, Ceramic_leakage};
    // WIMA MKS 2 (polyester, PET): 1 nF to 10 µF, ±10 %; insulation at least 30,000 MΩ up to
    // 0.33 µF, 10,000 s above (mean values three times that); −3 % to +5 % from −55 to 100 °C,
    // from WIMA's curve of capacitance against temperature for PET.
    kinds[1] = {"polyester",      "polyester film",       "", 1e-9, 10e-6, 10, 10,
                {3, 5, -55, 100}, {0, 0, 30e9, 10e3, 0.3}};
    // WIMA MKP 2 (polypropylene): 100 pF to 10 µF, ±5 %; insulation at least 100,000 MΩ up to
    // 0.33 µF, 30,000 s above (mean five times the first); −200 ppm/°C from −55 to 100 °C.
    kinds[2] = {"polypropylene",      "polypropylene film",    "", 100e-12, 10e-6, 5, 5,
                {1.5, 1.6, -55, 100}, {0, 0, 100e9, 30e3, 0.2}};
    // EIA-198 class 2: X7R ±15 % from −55 to 125 °C, X5R ±15 % from −55 to 85 °C, Y5V +22 % to
    // −82 % from −30 to 85 °C. Values and tolerances: Murata GRM, X7R 100 pF to 22 µF ±10 %,
    // X5R 1 nF to 100 µF ±10 %, Y5V 1 nF to 22 µF −20 % to +80 % (Z).
    kinds[3] = {"x7r",          "X7R ceramic", "", 100e-12, 22e-6, 10, 10, {15, 15, -55, 125},
                Ceramic_leakage};
    kinds[4] = {"x5r", "X5R ceramic", "", 1e-9, 100e-6, 10, 10, {15, 15, -55, 85}, Ceramic_leakage};
    kinds[5] = {"y5v", "Y5V ceramic", "", 1e-9, 22e-6, 20, 80, {82, 22, -30, 85}, Ceramic_leakage};
    for (auto* kind : {&kinds[3], &kinds[4], &kinds[5]})
        kind->loses_under_voltage = true;
    // Nichicon UVR (general purpose, 85 °C): 0.1 µF to 22,000 µF, ±20 %, leakage at most
    // 0.01 CV or 3 µA, whichever is greater, after 2 minutes at the rated voltage; −20 % at
    // −40 °C to +10 % at 85 °C from the capacitance curve of Nichicon's application guide.
    kinds[6] = {"electrolytic",
                "aluminium electrolytic",
                "aluminium",
                100e-9,
                22e-3,
                20,
                20,
                {20, 10, -40, 85},
                {0.01, 3e-6, 0, 0, Electrolytic_typical_share}};
    // KEMET T491 (MnO2 tantalum): 0.1 µF to 1000 µF, ±10 %; leakage at most 0.01 CV or 0.5 µA,
    // whichever is greater, after 5 minutes at the rated voltage; ±10 % at −55 and 85 °C,
    // +12 % at 125 °C.
    kinds[7] = {"tantalum",
                "tantalum",
                "",
                100e-9,
                1e-3,
                10,
                10,
                {10, 12, -55, 125},
                {0.01, 0.5e-6, 0, 0, Electrolytic_typical_share}};
    kinds[6].polarised = kinds[7].polarised = true;
    // The textbook's capacitor, with the tolerance the program always gave it.
    kinds[8] = {
        "ideal", "ideal capacitor", "", 0, std::numeric_limits<double>::infinity(), 10, 10, {}, {}};
    kinds[8].ideal = true;
    return kinds;
}

const std::array<Capacitor_kind, 9>& Kinds() {
    static const auto kinds = Made_kinds();
    return kinds;
}

bool Same_word(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

constexpr std::array<double, 14> Ratings{2.5, 4,  6.3, 10,  16,  25,  35,
                                         50,  63, 100, 160, 250, 400, 450};

} // namespace

std::span<const Capacitor_kind> Capacitor_kinds() {
    return Kinds();
}

const Capacitor_kind& Ideal_capacitor() {
    return Kinds().back();
}

const Capacitor_kind* Capacitor_kind_named(std::string_view name) {
    for (const auto& kind : Kinds())
        if (Same_word(name, kind.key) || (!kind.also.empty() && Same_word(name, kind.also)))
            return &kind;
    return nullptr;
}

std::string Capacitor_kind_keys() {
    std::string keys;
    const auto kinds = Capacitor_kinds();
    for (std::size_t i = 0; i < kinds.size(); ++i)
        keys.append(i == 0 ? "" : i + 1 == kinds.size() ? " or " : ", ").append(kinds[i].key);
    return keys;
}

std::string Capacitor_kind_description(const Capacitor_kind& kind) {
    if (kind.ideal)
        return "ideal capacitor: no leakage or drift, \u00B1" +
               Format_value(kind.tolerance_up, Quantity::Percent);
    const std::string tolerance =
        kind.tolerance_down == kind.tolerance_up
            ? "\u00B1" + Format_value(kind.tolerance_up, Quantity::Percent)
            : "\u2212" + Plain_number(kind.tolerance_down) + " to +" +
                  Format_value(kind.tolerance_up, Quantity::Percent);
    return std::string(kind.name) + ", " + Format_value(kind.least, Quantity::Capacitance) +
           " to " + Format_value(kind.most, Quantity::Capacitance) + ", " + tolerance;
}

const Capacitor_kind& Usual_kind(double c) {
    if (c <= 10e-9 * (1 + 1e-9))
        return Kinds()[0];
    if (c <= 1e-6 * (1 + 1e-9))
        return Kinds()[1];
    return Kinds()[6];
}

double Most_leakage(const Capacitor_kind& kind, double c, double rated_voltage, double volts) {
    const auto& l = kind.leakage;
    if (l.per_cv > 0)
        return std::max(l.per_cv * c * rated_voltage, l.floor);
    if (l.resistance > 0) {
        const double resistance = std::min(l.resistance, l.time_constant / c);
        return volts / resistance;
    }
    return 0;
}

double Typical_leakage(const Capacitor_kind& kind, double c, double rated_voltage, double volts) {
    return Most_leakage(kind, c, rated_voltage, volts) * kind.leakage.typical_share;
}

std::span<const double> Usual_ratings() {
    return Ratings;
}

double Least_rating(double vcc) {
    for (const double rating : Ratings)
        if (rating >= vcc)
            return rating;
    return vcc;
}

} // namespace design
