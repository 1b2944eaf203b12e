#pragma once

#include <span>
#include <string>
#include <string_view>

namespace design {

// What a kind of capacitor's data sheets say about it, as far as a timer depends on it: the
// values it is made in, how far a part may be off its value, how far it moves over temperature,
// and what it lets through. Percentages are of the marked value.
struct Capacitor_kind {
    std::string_view key = {};        // as written on the command line and in files: "x7r"
    std::string_view name = {};       // as a person reads it: "X7R ceramic"
    std::string_view short_name = {}; // for a table's cell: "X7R"
    std::string_view also = {};       // another name accepted for it, "" when none: "np0"
    double least = 0, most = 0;       // F, the values usually made
    // The usual tolerance: below and above the value.
    double tolerance_down = 0, tolerance_up = 0;
    // The change over temperature: at most `down` below and `up` above the value at 25 °C,
    // anywhere from `coldest` to `hottest`; taken as growing in proportion to the distance from
    // 25 °C toward either end (the classes bound the change, not its shape).
    struct Drift {
        double down = 0, up = 0;
        double coldest = 25, hottest = 25; // °C
    };
    Drift drift = {};
    // The most current it lets through: electrolytic kinds give a limit of `per_cv`·C·V_rated,
    // never below `floor`; film and ceramic an insulation resistance of at least `resistance`,
    // or `time_constant` / C where that is smaller.
    struct Leakage {
        double per_cv = 0;     // 1/s: 0.01 is the data sheets' "0.01 CV" with C in µF and I in µA
        double floor = 0;      // A
        double resistance = 0; // Ω
        double time_constant = 0; // s (Ω·F)
        // The share of the most that the timing takes as typical.
        double typical_share = 0;
    };
    Leakage leakage = {};
    bool polarised = false; // electrolytic and tantalum: drawn with their + side
    // Class-2 ceramics lose capacitance under DC voltage, by how much depends on the part's case
    // and rating; the program does not model it and says so.
    bool loses_under_voltage = false;
    bool ideal = false; // today's textbook capacitor: none of the above applies
};

// Every kind the program knows, "ideal" last.
std::span<const Capacitor_kind> Capacitor_kinds();
const Capacitor_kind& Ideal_capacitor();
// The kind of that key or other name, in any case, or nothing.
const Capacitor_kind* Capacitor_kind_named(std::string_view name);
// "c0g, polyester, ... or ideal", for a refusal and for help.
std::string Capacitor_kind_keys();
// What a kind stands for in a list: "X7R ceramic, 100 pF to 22 µF, ±10 %".
std::string Capacitor_kind_description(const Capacitor_kind& kind);

// The usual timing choice for a value, `auto`: C0G up to 10 nF, polyester film above it up to
// 1 µF, aluminium electrolytic above 1 µF.
const Capacitor_kind& Usual_kind(double c);
inline constexpr std::string_view Auto_kind_key = "auto";
inline constexpr std::string_view Usual_kind_rule =
    "C0G ceramic up to 10 nF, polyester film above it up to 1 \u00B5F, aluminium electrolytic "
    "above 1 \u00B5F";
// What auto stands for in a list of kinds.
std::string Auto_kind_description();

// The most a part of this kind, value and rated voltage lets through with `volts` across it, in
// amperes; an insulation resistance is taken as a steady current at that voltage.
double Most_leakage(const Capacitor_kind& kind, double c, double rated_voltage, double volts);
double Typical_leakage(const Capacitor_kind& kind, double c, double rated_voltage, double volts);

// The ratings capacitors are usually made in, in volts, ascending; the default rating is the
// least of them at or above the supply (Least_rating), since a higher rating only adds leakage.
std::span<const double> Usual_ratings();
double Least_rating(double vcc);

} // namespace design
