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
    using Drift = Capacitor_kind::Drift;
    using Leakage = Capacitor_kind::Leakage;
    return {{
        // EIA-198 class 1, C0G: 0 ± 30 ppm/°C from −55 to 125 °C (0.3 % over the 100 °C up to
        // 125 °C). Values: Murata GRM C0G, 1 pF to 100 nF; ±5 % (J) the usual timing tolerance.
        {.key = "c0g",
         .name = "C0G ceramic",
         .short_name = "C0G",
         .also = "np0",
         .least = 1e-12,
         .most = 100e-9,
         .tolerance_down = 5,
         .tolerance_up = 5,
         .drift = Drift{0.3, 0.3, -55, 125},
         .leakage = Ceramic_leakage},
        // WIMA MKS 2 (polyester, PET): 1 nF to 10 µF, ±10 %; insulation at least 30,000 MΩ up
        // to 0.33 µF, 10,000 s above (mean values three times that); −3 % to +5 % from −55 to
        // 100 °C, from WIMA's curve of capacitance against temperature for PET.
        {.key = "polyester",
         .name = "polyester film",
         .short_name = "polyester",
         .least = 1e-9,
         .most = 10e-6,
         .tolerance_down = 10,
         .tolerance_up = 10,
         .drift = Drift{3, 5, -55, 100},
         .leakage = Leakage{0, 0, 30e9, 10e3, 0.3}},
        // WIMA MKP 2 (polypropylene): 100 pF to 10 µF, ±5 %; insulation at least 100,000 MΩ up
        // to 0.33 µF, 30,000 s above (mean five times the first); −200 ppm/°C from −55 to
        // 100 °C.
        {.key = "polypropylene",
         .name = "polypropylene film",
         .short_name = "polypropylene",
         .least = 100e-12,
         .most = 10e-6,
         .tolerance_down = 5,
         .tolerance_up = 5,
         .drift = Drift{1.5, 1.6, -55, 100},
         .leakage = Leakage{0, 0, 100e9, 30e3, 0.2}},
        // EIA-198 class 2: X7R ±15 % from −55 to 125 °C, X5R ±15 % from −55 to 85 °C, Y5V +22 %
        // to −82 % from −30 to 85 °C. Values and tolerances: Murata GRM, X7R 100 pF to 22 µF
        // ±10 %, X5R 1 nF to 100 µF ±10 %, Y5V 1 nF to 22 µF −20 % to +80 % (Z).
        {.key = "x7r",
         .name = "X7R ceramic",
         .short_name = "X7R",
         .least = 100e-12,
         .most = 22e-6,
         .tolerance_down = 10,
         .tolerance_up = 10,
         .drift = Drift{15, 15, -55, 125},
         .leakage = Ceramic_leakage,
         .loses_under_voltage = true},
        {.key = "x5r",
         .name = "X5R ceramic",
         .short_name = "X5R",
         .least = 1e-9,
         .most = 100e-6,
         .tolerance_down = 10,
         .tolerance_up = 10,
         .drift = Drift{15, 15, -55, 85},
         .leakage = Ceramic_leakage,
         .loses_under_voltage = true},
        {.key = "y5v",
         .name = "Y5V ceramic",
         .short_name = "Y5V",
         .least = 1e-9,
         .most = 22e-6,
         .tolerance_down = 20,
         .tolerance_up = 80,
         .drift = Drift{82, 22, -30, 85},
         .leakage = Ceramic_leakage,
         .loses_under_voltage = true},
        // Nichicon UVR (general purpose, 85 °C): 0.1 µF to 22,000 µF, ±20 %, leakage at most
        // 0.01 CV or 3 µA, whichever is greater, after 2 minutes at the rated voltage; −20 % at
        // −40 °C to +10 % at 85 °C from the capacitance curve of Nichicon's application guide.
        {.key = "electrolytic",
         .name = "aluminium electrolytic",
         .short_name = "electrolytic",
         .also = "aluminium",
         .least = 100e-9,
         .most = 22e-3,
         .tolerance_down = 20,
         .tolerance_up = 20,
         .drift = Drift{20, 10, -40, 85},
         .leakage = Leakage{0.01, 3e-6, 0, 0, Electrolytic_typical_share},
         .polarised = true},
        // KEMET T491 (MnO2 tantalum): 0.1 µF to 1000 µF, ±10 %; leakage at most 0.01 CV or
        // 0.5 µA, whichever is greater, after 5 minutes at the rated voltage; ±10 % at −55 and
        // 85 °C, +12 % at 125 °C.
        {.key = "tantalum",
         .name = "tantalum",
         .short_name = "tantalum",
         .least = 100e-9,
         .most = 1e-3,
         .tolerance_down = 10,
         .tolerance_up = 10,
         .drift = Drift{10, 12, -55, 125},
         .leakage = Leakage{0.01, 0.5e-6, 0, 0, Electrolytic_typical_share},
         .polarised = true},
        // The textbook's capacitor, with the tolerance the program always gave it.
        {.key = "ideal",
         .name = "ideal capacitor",
         .short_name = "ideal",
         .least = 0,
         .most = std::numeric_limits<double>::infinity(),
         .tolerance_down = 10,
         .tolerance_up = 10,
         .ideal = true},
    }};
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

// From 6.3 V: the least rating aluminium electrolytics are commonly made in.
constexpr std::array<double, 12> Ratings{6.3, 10, 16, 25, 35, 50, 63, 100, 160, 250, 400, 450};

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

std::string Auto_kind_description() {
    std::string text = "the usual kind of each value: ";
    return text.append(Usual_kind_rule).append("; on the ideal chip, the ideal capacitor");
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
