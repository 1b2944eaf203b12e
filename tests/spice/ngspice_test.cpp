#include "chips/analysis.h"
#include "chips/chip.h"
#include "pictures/spice_netlist.h"
#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

using design::Circuit;

// The measurements ngspice prints, "frequency = 4.809070e+02", by name.
std::map<std::string, double> Run_ngspice(const std::string& netlist, std::string& log) {
    test::Temporary_folder folder;
    const auto file = folder.Path() / "design.cir";
    std::ofstream(file) << netlist;
    const std::string command = std::string(TIMER555_NGSPICE) + " -b '" + file.string() + "' 2>&1";
    std::map<std::string, double> measured;
    FILE* output = popen(command.c_str(), "r");
    if (!output)
        return measured;
    char line[512];
    while (std::fgets(line, sizeof line, output)) {
        log += line;
        std::istringstream words(line);
        std::string name, equals;
        double value = 0;
        if (words >> name >> equals >> value && equals == "=")
            measured[name] = value;
    }
    pclose(output);
    return measured;
}

struct Design_case {
    const char* chip;
    double vcc;
    bool monostable;
    Circuit circuit;
    double r1, r2, c;
};

void PrintTo(const Design_case& d, std::ostream* out) {
    *out << d.chip << " at " << d.vcc << " V, " << (d.monostable ? "monostable" : "astable")
         << (d.circuit == Circuit::Diode ? " with diode" : "") << ", R1 " << d.r1 << " R2 " << d.r2
         << " C " << d.c;
}

class Against_ngspice : public ::testing::TestWithParam<Design_case> {};

// The simulator runs the chip's behavioural circuit from the netlist the program writes; what
// it measures must be what the program predicts, within 1 %.
TEST_P(Against_ngspice, MeasuresWhatTheProgramPredicts) {
    const Design_case& d = GetParam();
    const design::Chip& chip = *design::Chip_named(d.chip);
    design::Conditions conditions;
    conditions.model = design::Timing_model(chip, {d.vcc, 0.7});
    std::string log;
    if (d.monostable) {
        const auto analysis = design::Analyse({d.r1, d.c}, {}, conditions);
        const auto measured = Run_ngspice(design::Spice_netlist(analysis), log);
        ASSERT_TRUE(measured.count("pulse")) << log;
        EXPECT_NEAR(measured.at("pulse") / analysis.pulse, 1, 0.01) << log;
        return;
    }
    const auto analysis = design::Analyse({d.r1, d.r2, d.c}, d.circuit, {}, conditions);
    const auto measured = Run_ngspice(design::Spice_netlist(analysis), log);
    ASSERT_TRUE(measured.count("frequency") && measured.count("duty")) << log;
    EXPECT_NEAR(measured.at("frequency") / analysis.timing.frequency, 1, 0.01) << log;
    EXPECT_NEAR(measured.at("duty") / analysis.timing.duty, 1, 0.01) << log;
}

// Both astable circuits and the monostable, 100 Hz to 200 kHz, 5 to 12 V, resistors from 1 kΩ
// to 4.7 MΩ, duty cycles from 2 % to 99.7 %, every chip.
INSTANTIATE_TEST_SUITE_P(
    Designs, Against_ngspice,
    ::testing::Values(Design_case{"ideal", 5, false, Circuit::Standard, 10e3, 4.7e3, 100e-9},
                      Design_case{"ideal", 9, false, Circuit::Diode, 4.7e3, 10e3, 10e-9},
                      Design_case{"ideal", 12, true, Circuit::Standard, 91e3, 0, 10e-6},
                      Design_case{"NE555", 5, false, Circuit::Standard, 1e3, 1e3, 2.2e-9},
                      Design_case{"NE555", 5, false, Circuit::Diode, 10e3, 10e3, 100e-9},
                      Design_case{"NE555", 9, false, Circuit::Standard, 1e6, 2.2e6, 2.2e-9},
                      Design_case{"NE555", 12, false, Circuit::Diode, 2.2e3, 6.8e3, 1e-9},
                      Design_case{"NE555", 5, true, Circuit::Standard, 4.7e6, 0, 1e-6},
                      Design_case{"NE555", 12, true, Circuit::Standard, 1e3, 0, 1e-9},
                      Design_case{"TLC555", 5, false, Circuit::Standard, 1e3, 1e3, 1e-9},
                      Design_case{"TLC555", 9, false, Circuit::Diode, 4.7e6, 4.7e6, 1.5e-9},
                      Design_case{"TLC555", 12, true, Circuit::Standard, 100e3, 0, 47e-9},
                      Design_case{"LMC555", 5, false, Circuit::Diode, 3.3e3, 1e3, 1e-9},
                      Design_case{"LMC555", 12, false, Circuit::Standard, 47e3, 100e3, 47e-9},
                      Design_case{"ICM7555", 9, false, Circuit::Standard, 10e3, 33e3, 10e-9},
                      Design_case{"ICM7555", 5, true, Circuit::Standard, 2.2e6, 0, 100e-9},
                      Design_case{"TS555", 12, false, Circuit::Diode, 1e3, 2.2e3, 2.2e-9},
                      Design_case{"TS555", 5, false, Circuit::Standard, 220e3, 470e3, 10e-9},
                      // Extreme duty cycles: 99.7 %, 98.8 % and about 2 %.
                      Design_case{"NE555", 7.34, false, Circuit::Standard, 944e3, 2.92e3, 2.42e-9},
                      Design_case{"NE555", 7.85, false, Circuit::Standard, 149e3, 2.68e3, 350e-9},
                      Design_case{"NE555", 9, false, Circuit::Diode, 1e3, 47e3, 10e-9}));

} // namespace
