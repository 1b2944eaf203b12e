#include "capacitors/capacitor_kind.h"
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
    const char* kind = "ideal"; // the capacitor's
    double rating = 0;          // V
};

// The netlist with the most leakage its capacitor's kind allows, as its comment says to write.
std::string With_most_leakage(std::string netlist) {
    const std::string typical = ".param leak={leak_typical}";
    const auto at = netlist.find(typical);
    if (at != std::string::npos)
        netlist.replace(at, typical.size(), ".param leak={leak_most}");
    return netlist;
}

void PrintTo(const Design_case& d, std::ostream* out) {
    *out << d.chip << " at " << d.vcc << " V, " << (d.monostable ? "monostable" : "astable")
         << (d.circuit == Circuit::Diode ? " with diode" : "") << ", R1 " << d.r1 << " R2 " << d.r2
         << " C " << d.c << " " << d.kind;
}

class Against_ngspice : public ::testing::TestWithParam<Design_case> {};

// The simulator runs the chip's behavioural circuit from the netlist the program writes; what
// it measures must be what the program predicts, within 1 %: with the capacitor's typical
// leakage, and with the most, where the pulse must also lie within its band.
TEST_P(Against_ngspice, MeasuresWhatTheProgramPredicts) {
    const Design_case& d = GetParam();
    const design::Chip& chip = *design::Chip_named(d.chip);
    design::Conditions conditions;
    conditions.model =
        design::Timing_model(chip, {d.vcc, 0.7}, {design::Capacitor_kind_named(d.kind), d.rating});
    std::string log;
    if (d.monostable) {
        const auto analysis = design::Analyse({d.r1, d.c}, {}, conditions);
        const auto netlist = design::Spice_netlist(analysis);
        const auto measured = Run_ngspice(netlist, log);
        ASSERT_TRUE(measured.count("pulse")) << log;
        EXPECT_NEAR(measured.at("pulse") / analysis.pulse, 1, 0.01) << log;
        if (analysis.capacitor.leakage_most > 0) {
            log.clear();
            const auto most = Run_ngspice(With_most_leakage(netlist), log);
            ASSERT_TRUE(most.count("pulse")) << log;
            const double predicted =
                conditions.model.With_leakage(design::Leakage::Most).Pulse({d.r1, d.c});
            EXPECT_NEAR(most.at("pulse") / predicted, 1, 0.01) << log;
            EXPECT_LE(most.at("pulse"), analysis.pulse_band.max);
        }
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
    ::testing::Values(
        Design_case{"ideal", 5, false, Circuit::Standard, 10e3, 4.7e3, 100e-9},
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
        Design_case{"NE555", 9, false, Circuit::Diode, 1e3, 47e3, 10e-9},
        // Long delays on electrolytics, whose leakage lengthens them.
        Design_case{"TLC555", 3.3, true, Circuit::Standard, 130e3, 0, 68e-6, "electrolytic", 6.3},
        Design_case{"NE555", 12, true, Circuit::Standard, 150e3, 0, 100e-6, "electrolytic", 16},
        Design_case{"ICM7555", 5, true, Circuit::Standard, 1e6, 0, 22e-6, "tantalum", 6.3},
        Design_case{"TLC555", 5, false, Circuit::Standard, 100e3, 220e3, 47e-6, "electrolytic",
                    6.3},
        // Leakage through R2 alone would drop more than the diode's 0.7 V: the diode conducts
        // throughout the charge, and the capacitor charges through R1 alone.
        Design_case{"TLC555", 5, false, Circuit::Diode, 100e3, 2.7e6, 10e-6, "electrolytic", 6.3}));

// R1 = 910 kΩ with a 10 µF 16 V electrolytic on a TLC555 at 3.3 V: the program says the pulse
// may never end, as the part may leak 3 µA where R1 supplies 1.2 µA at the threshold. With that
// leakage, ngspice sees no end to it within the netlist's window, half as long again as the
// typical pulse.
TEST(Against_ngspice_leakage, APulseTheProgramCallsEndlessDoesNotEnd) {
    design::Conditions conditions;
    conditions.model = design::Timing_model(*design::Chip_named("TLC555"), {3.3, 0.7},
                                            {design::Capacitor_kind_named("electrolytic"), 16});
    const auto analysis = design::Analyse({910e3, 10e-6}, {}, conditions);
    ASSERT_TRUE(analysis.may_stop);
    const std::string netlist = With_most_leakage(design::Spice_netlist(analysis));
    std::string log;
    const auto typical = Run_ngspice(design::Spice_netlist(analysis), log);
    ASSERT_TRUE(typical.count("pulse")) << log; // ends with the typical leakage
    log.clear();
    const auto most = Run_ngspice(netlist, log);
    EXPECT_FALSE(most.count("pulse")) << log;
}

} // namespace
