#include "datasheet_checks.h"

namespace design {
namespace {

constexpr double Least_r1 = 1e3;
constexpr double Most_resistance = 20e6;
constexpr double Least_c = 100e-12;
constexpr double Most_c = 100e-6;
constexpr double Most_frequency = 100e3;

void Check_r1_and_c(double r1, double c, std::vector<std::string>& warnings) {
    if (r1 < Least_r1)
        warnings.emplace_back("R1 below 1 k\u03A9: the discharge transistor sinks about 15 mA "
                              "at most at 15 V");
    if (c < Least_c)
        warnings.emplace_back("C below 100 pF: a board's stray capacitance is tens of picofarads");
    if (c > Most_c)
        warnings.emplace_back("C above 100 \u00B5F: capacitors this large are not recommended");
}

} // namespace

std::vector<std::string> Datasheet_warnings(const Astable_parts& parts, Circuit circuit) {
    std::vector<std::string> warnings;
    Check_r1_and_c(parts.r1, parts.c, warnings);
    if (parts.r1 + parts.r2 > Most_resistance)
        warnings.emplace_back("R1 + R2 above 20 M\u03A9: the most any data sheet allows, at 15 V "
                              "(about 3.4 M\u03A9 at 5 V)");
    if (Frequency(parts, circuit) > Most_frequency)
        warnings.emplace_back("frequency above 100 kHz: the simple formula loses accuracy there");
    return warnings;
}

std::vector<std::string> Datasheet_warnings(const Monostable_parts& parts) {
    std::vector<std::string> warnings;
    Check_r1_and_c(parts.r1, parts.c, warnings);
    if (parts.r1 > Most_resistance)
        warnings.emplace_back("R1 above 20 M\u03A9: the most any data sheet allows, at 15 V "
                              "(about 3.4 M\u03A9 at 5 V)");
    return warnings;
}

} // namespace design
