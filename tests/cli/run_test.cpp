/*
 * Drives the command-line tool inside the test process: a run hands an argument list and two
 * streams to cli::Run, then the exit status, the text and the files left on disk are compared with
 * what is expected. Parts lists, designs and netlists live in a temporary folder held by the
 * fixture, so a test writes its inputs, runs the tool on their paths and reads back the results.
 * Three statuses are told apart: 0 for success, 2 for refused input and 1 for output that cannot
 * be written. JSON is parsed and CSV is split, and several figures are checked against hand
 * calculations.
 */
#include "pictures/spice_netlist.h"
#include "run.h"
#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Outcome {
    int status = 0;
    std::string out, err;
};

// The arguments begin after the program's name, so an empty list stands for a bare call. Both
// streams are captured in memory, which lets a test check that a message went to one and nothing
// went to the other.
Outcome Run_cli(const std::vector<std::string>& arguments) {
    std::ostringstream out, err;
    const int status = cli::Run(arguments, out, err);
    return {status, out.str(), err.str()};
}

// Parts files in a folder of the test's own.
class Cli : public ::testing::Test {
protected:
    // Writes the file and returns its path. The temporary stream closes at the end of the
    // statement, so the contents are complete before the tool opens them. Using a name again
    // within a test overwrites the file and gives the same path. Tests also call this with empty
    // text just to obtain a path for output.
    std::string Parts_file(const std::string& name, const std::string& text) {
        const auto path = folder_.Path() / name;
        std::ofstream(path, std::ios::binary) << text; // the line ends as written
        return path.string();
    }

private:
    test::Temporary_folder folder_;
};

TEST_F(Cli, RefusesBadInputWithOneLineAndStatusTwo) {
    // Comments and blank lines count towards the position reported: after the heading, 4k7 and an
    // empty line, the bad value is on the fourth line of the drawer.
    const std::string drawer = Parts_file("bad_drawer.txt", "# resistors\n4k7\n\n1,5k\n");
    // The messages leave out the program's name and the final newline, which the loop adds.
    // Control characters from the arguments are expected in escaped form, so a newline, an escape
    // or a bell cannot break the single line or reach the terminal. Long values are shortened:
    // 100000 nines come back as 60 and an ellipsis. The supply cases can be checked by hand: 5 V
    // with 50 % tolerance runs from 2.5 V to 7.5 V, and with 99.9999 % the lower end is 5 µV.
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"astable", "--r1", "1,5k", "--r2", "1k", "--c", "1n"},
         "--r1 \"1,5k\": unexpected ',' at character 2: write 1.5k"},
        {{"astable", "--r1", "", "--r2", "1k", "--c", "1n"},
         "--r1 \"\": empty: write a resistance such as 4.7k or 4k7"},
        {{"astable", "--frequency", "abc"},
         "--frequency \"abc\": unexpected 'a' at character 1: write a frequency such as 1.5k or "
         "1.5kHz"},
        {{"astable", "--r1", "-1k", "--r2", "1k", "--c", "1n"},
         "--r1 \"-1k\": negative: write a resistance above zero"},
        {{"monostable", "--pulse", "0"}, "--pulse \"0\": zero: write a time above zero"},
        {{"astable", "--frequency", "nan"},
         "--frequency \"nan\": unexpected 'n' at character 1: write a frequency such as 1.5k or "
         "1.5kHz"},
        {{"astable", "--frequency", "1e400"},
         "--frequency \"1e400\": too large: write a frequency of at most 1 GHz"},
        {{"astable", "--r1", "1k2k", "--r2", "1k", "--c", "1n"},
         "--r1 \"1k2k\": unexpected 'k' at character 4: write a resistance such as 4.7k or 4k7"},
        {{"astable", "--r1", "2T", "--r2", "1k", "--c", "1n"},
         "--r1 \"2T\": too large: write a resistance of at most 1 T\u03A9"},
        {{"astable", "--r1", "5e-324", "--r2", "5e-324", "--c", "1e-300"},
         "--r1 \"5e-324\": too small: write a resistance of at least 1 m\u03A9"},
        {{"astable", "--frequency", "1k", "--duty", "1e-300", "--diode"},
         "--duty \"1e-300\": too small: write a percentage of at least 0.001 %"},
        {{"astable", "--r1", "1\nk", "--r2", "1k", "--c", "1n"},
         "--r1 \"1\\nk\": unexpected '\\n' at character 2: write a resistance such as 4.7k or 4k7"},
        {{"astable", "--r1", std::string(100000, '9'), "--r2", "1k", "--c", "1n"},
         "--r1 \"" + std::string(60, '9') +
             "\u2026\": too large: write a resistance of at most "
             "1 T\u03A9"},
        {{"astable", "--r1", "2000G", "--r2", "1k", "--c", "1n"},
         "--r1 \"2000G\": too large: write a resistance of at most 1 T\u03A9"},
        {{"astable", "--r1", "1k", "--r2", "1k", "--c", "2F"},
         "--c \"2F\": too large: write a capacitance of at most 1 F"},
        {{"astable", "--frequency", "1k", "--duty", "50"},
         "--duty \"50\": the standard circuit's duty cycle is always above 50 %: use the circuit "
         "with a diode across R2, which reaches 50 % and below"},
        {{"astable", "--frequency", "1k", "--duty", "0", "--diode"},
         "--duty \"0\": zero: write a percentage above zero"},
        {{"astable", "--frequency", "1k", "--duty", "100%"},
         "--duty \"100%\": too large: write a percentage below 100 %"},
        {{"astable", "--frequency", "1k", "--r-min", "1M", "--r-max", "1k"},
         "--r-min \"1M\": the resistors from 1 M\u03A9 to 1 k\u03A9 run backwards: the least must "
         "not be above the largest"},
        {{"astable", "--frequency", "1k", "--c-min", "1m"},
         "--c-min \"1m\": the capacitors from 1 mF to 100 \u00B5F run backwards: the least must "
         "not be above the largest"},
        {{"astable", "--frequency", "1k", "--r-max", "500"},
         "--r-max \"500\": the resistors from 1 k\u03A9 to 500 \u03A9 run backwards: the least "
         "must not be above the largest"},
        {{"astable", "--frequency", "1k", "--vcc-tolerance", "50"},
         "--vcc-tolerance \"50\": the supply would stray from 2.5 V to 7.5 V, outside the NE555's "
         "supply range of 4.5 V to 16 V: give a smaller tolerance"},
        {{"astable", "--frequency", "1k", "--chip", "ideal", "--vcc-tolerance", "99.9999"},
         "--vcc-tolerance \"99.9999\": the supply would stray from 5 \u00B5V to 10 V, outside the "
         "ideal's supply range of 1 mV to 1 kV: give a smaller tolerance"},
        {{"astable", "--r1", "-0", "--r2", "1k", "--c", "1n"},
         "--r1 \"-0\": zero: write a resistance above zero"},
        {{"astable", "-frequency", "1k"},
         "\"-frequency\": unknown option: options begin with two dashes, as in --frequency; see "
         "timer555-cli --help"},
        {{"astable", "--frequency", "1k", "--", "--json"},
         "\"--json\": unexpected after --: timer555-cli takes options only"},
        {{"astable", "--frequency", "1k", "--chip", "NE\"555"},
         "--chip \"NE\\\"555\": unknown chip: write ideal, NE555, TLC555, LMC555, ICM7555 or "
         "TS555"},
        {{"astable", "--frequency", "1k", "--spice", "-", "--csv"},
         "--spice - and --csv: standard output takes the netlist or the results, not both"},
        {{"astable", "--frequency", "1k", "--r-series", "E6", "--r-min", "5k", "--r-max", "6k"},
         "--r-max \"6k\": 5 k\u03A9 to 6 k\u03A9 holds no E6 value: widen the range or choose a "
         "finer series"},
        {{"astable", "--frequency", "1k", "--top", "0"},
         "--top \"0\": write a whole number from 1 to 1000"},
        {{"astable", "--frequency", "1k", "--top", "1001"},
         "--top \"1001\": write a whole number from 1 to 1000"},
        {{"astable", "--frequency", "1k", "--r-series", "E7"},
         "--r-series \"E7\": unknown series: write E6, E12, E24, E48, E96 or E192"},
        {{"astable", "--frequency", "1k", "--c-series", "E96"},
         "--c-series \"E96\": unknown series: write E3, E6, E12 or E24"},
        {{"astable", "--frequency", "1k", "--r-values", "/nonexistent/drawer.txt"},
         "--r-values \"/nonexistent/drawer.txt\": no such file"},
        {{"astable", "--frequency", "1k", "--chip", "NE556"},
         "--chip \"NE556\": unknown chip: write ideal, NE555, TLC555, LMC555, ICM7555 or TS555"},
        {{"astable", "--frequency", "1k", "--vcc", "3"},
         "--vcc \"3\": outside the NE555's supply range: write 4.5 V to 16 V"},
        {{"monostable", "--pulse", "1ms", "--chip", "tlc555", "--vcc", "18V"},
         "--vcc \"18V\": outside the TLC555's supply range: write 2 V to 15 V"},
        {{"astable", "--frequency", "1k", "--diode", "--chip", "TLC555", "--vcc", "2"},
         "--vcc \"2\": the capacitor never reaches 2/3 Vcc at this supply: raise Vcc or use a "
         "diode with a smaller drop"},
        {{"astable", "--frequency", "1k", "--diode", "--vcc", "6", "--diode-drop", "2"},
         "--diode-drop \"2\": the capacitor never reaches 2/3 Vcc at this supply: raise Vcc or use "
         "a diode with a smaller drop"},
        {{"astable", "--frequency", "1k", "--diode", "--diode-drop", "0"},
         "--diode-drop \"0\": zero: write a voltage above zero"},
        {{"astable", "--frequency", "1k", "--diode-drop", "0.3"},
         "--diode-drop is the drop of the diode across R2: add --diode, or leave --diode-drop "
         "out"},
        {{"astable", "--frequency", "1k", "--temp-min", "50", "--temp-max", "20"},
         "--temp-min \"50\": above the highest temperature, 20 \u00B0C: give the lower "
         "temperature here"},
        {{"astable", "--frequency", "1k", "--temp-max", "1e9"},
         "--temp-max \"1e9\": write a temperature from -100 to 200 \u00B0C"},
        {{"astable", "--frequency", "1k", "--battery", "0"},
         "--battery \"0\": zero or less: write the battery's capacity in mAh, such as 2000"},
        {{"astable", "--frequency", "1k", "--battery", "-100mAh"},
         "--battery \"-100mAh\": zero or less: write the battery's capacity in mAh, such as 2000"},
        {{"astable", "--frequency", "1k", "--vcc-tolerance", "-1"},
         "--vcc-tolerance \"-1\": negative: write a percentage above zero"},
        {{"astable", "--frequency", "1k", "--diode=false"},
         "--diode takes no value: write --diode alone"},
        {{"astable", "--frequency", "1k", "--json=false"},
         "--json takes no value: write --json alone"},
        {{"astable", "--frequency", "1k", "--csv=banana"},
         "--csv takes no value: write --csv alone"},
        {{"astable", "--frequency", "1k", "--\x1b[2J"},
         "--\\x1b[2J: unknown option: see timer555-cli --help"},
        {{"bistable\x1b]0;x\x07"},
         "\"bistable\\x1b]0;x\\x07\": unknown mode: write timer555-cli astable or timer555-cli "
         "monostable, or see timer555-cli --help"},
        {{"astable", "--frequency", "1k", "--r-values", drawer},
         "--r-values \"" + drawer +
             "\" line 4: \"1,5k\": unexpected ',' at character 2: write 1.5k"},
        {{"astable", "--frequency", "1k", "--r-values", drawer, "--r-series", "E12"},
         "--r-values and --r-series: a parts file replaces --r-series, --r-min and --r-max: give "
         "one or the other"},
        {{"astable", "--r1", "1k", "--frequency", "1k"},
         "--r1 and --frequency: analyse parts (--r1, --r2 and --c) or find parts for a target "
         "(--frequency), not both"},
        {{"astable", "--r1", "1k", "--c", "1n"},
         "--r2 is missing: analysing an astable takes --r1, --r2 and --c"},
        {{"astable", "--r1", "--r2", "1k", "--c", "1n"},
         "--r1 has no value: write it after the option, as in --r1 R"},
        {{"astable", "--duty", "60"}, "--duty needs a target: give --frequency"},
        {{"astable"},
         "nothing to do: give --r1, --r2 and --c to analyse an astable, or --frequency to find "
         "its parts"},
        {{"monostable", "--r1", "1k", "--r2", "1k", "--c", "1n"},
         "--r2 does not belong to a monostable: it takes --r1 and --c, or --pulse"},
        {{"monostable", "--pulse", "1ms", "--duty", "60"},
         "--duty does not belong to a monostable: it takes --r1 and --c, or --pulse"},
        {{"monostable", "--pulse", "1ms", "--diode"},
         "--diode does not belong to a monostable: it takes --r1 and --c, or --pulse"},
        {{"astable", "--pulse", "1ms"},
         "--pulse does not belong to an astable: it takes --r1, --r2 and --c, or --frequency and "
         "--duty"},
        {{"astable", "--frequency", "1k", "--json", "--csv"},
         "--json and --csv: choose one output"},
        {{"astable", "--frequency", "1k", "--colour"},
         "--colour: unknown option: see timer555-cli --help"},
        {{"astable", "--frequncy", "1k"}, "--frequncy: unknown option: see timer555-cli --help"},
        {{"bistable"},
         "\"bistable\": unknown mode: write timer555-cli astable or timer555-cli "
         "monostable, or see timer555-cli --help"},
        {{},
         "no mode: write timer555-cli astable or timer555-cli monostable, or see "
         "timer555-cli --help"},
    };
    for (const auto& c : cases) {
        const auto outcome = Run_cli(c.arguments);
        EXPECT_EQ(outcome.status, 2) << c.message;
        // The whole of the error stream is compared, so a second line or a usage text after the
        // message would fail. Standard output must stay empty, since a script may be reading
        // results from it.
        EXPECT_EQ(outcome.err, "timer555-cli: " + c.message + "\n");
        EXPECT_EQ(outcome.out, "");
    }
}

#ifndef _WIN32
// Every option is checked before a file is opened: a device that never ends is never read when
// another option is wrong, and one that does is refused at its first bytes.
TEST_F(Cli, ChecksEveryOptionBeforeReadingAFile) {
    // /dev/zero supplies NUL bytes and never a line end, so a reader that waited for a complete
    // line would not return. In the first case --top stands after the file on the command line and
    // is still the one reported. /dev/null is the opposite, a file that opens but holds nothing.
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"monostable", "--pulse", "10ms", "--r-values", "/dev/zero", "--top", "0"},
         "--top \"0\": write a whole number from 1 to 1000"},
        {{"monostable", "--pulse", "10ms", "--r-values", "/dev/zero"},
         "--r-values \"/dev/zero\" line 1: holds a NUL byte: a parts list is plain text, one "
         "value a line"},
        {{"astable", "--frequency", "1k", "--r-values", "/dev/null"},
         "--r-values \"/dev/null\": no values: write one value a line, such as 4k7"},
    };
    for (const auto& c : cases) {
        const auto outcome = Run_cli(c.arguments);
        EXPECT_EQ(outcome.status, 2) << c.message;
        EXPECT_EQ(outcome.err, "timer555-cli: " + c.message + "\n");
    }
}
#endif

// A stream that takes nothing, as a full disk or a closed pipe does.
class Refusing_buffer : public std::streambuf {
protected:
    // End of file from overflow, and a count of 0 from xsputn, both tell the stream that the
    // characters were not taken. The stream then goes into a failed state without throwing, so the
    // tool has to look at that state to notice.
    int_type overflow(int_type) override { return traits_type::eof(); }
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST_F(Cli, OutputThatCannotBeWrittenIsAFailure) {
    // Three different writers are tried: the table, the help text and the JSON report. The
    // arguments are right in each, so the status is 1 and not the 2 of refused input.
    for (const auto& arguments :
         {std::vector<std::string>{"astable", "--frequency", "1k"},
          std::vector<std::string>{"--help"},
          std::vector<std::string>{"monostable", "--pulse", "1m", "--json"}}) {
        Refusing_buffer refusing;
        std::ostream out(&refusing);
        std::ostringstream err;
        EXPECT_EQ(cli::Run(arguments, out, err), 1) << arguments.front();
        // rfind with position 0 can match only at the very start, so this is a test for a prefix.
        // The reason after it is left open, as it may differ between systems.
        EXPECT_EQ(err.str().rfind("timer555-cli: cannot write the output: ", 0), 0u) << err.str();
        // The first newline is also the last character, which makes the message exactly one line.
        EXPECT_EQ(err.str().find('\n'), err.str().size() - 1);
    }
}

// The netlist of the best parts, whole; one that cannot be written is a failure, and what was
// there before stays as it was.
TEST_F(Cli, WritesTheSpiceNetlistOfTheBestPartsOrFails) {
    // The file already has contents, so the run also shows that an existing file is replaced and
    // that nothing of the old text stays at its end.
    const std::string path = Parts_file("best.cir", "before");
    const auto outcome = Run_cli({"monostable", "--pulse", "10ms", "--top", "1", "--json",
                                  "--spice", path, "--chip", "TLC555", "--vcc", "9"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    std::ifstream file(path);
    // The extra parentheses around the first iterator keep the compiler from reading this as the
    // declaration of a function.
    const std::string netlist((std::istreambuf_iterator<char>(file)), {});
    const auto best = nlohmann::json::parse(outcome.out)["results"][0];
    // The resistor in the JSON report is written in SPICE notation and looked up in the netlist,
    // so both outputs of the run must describe the same best design. No particular part is fixed
    // here, which leaves the ranking free to change.
    EXPECT_NE(netlist.find("R1 vcc cap " + design::Spice_value(best["r1_ohm"].get<double>())),
              std::string::npos)
        << netlist;
    EXPECT_NE(netlist.find("TLC555 at 9 V"), std::string::npos);
    EXPECT_NE(netlist.find(".meas tran pulse"), std::string::npos);
    EXPECT_TRUE(netlist.ends_with(".end\n"));

    // The folder "no" is never created, so the file cannot be opened. The parts themselves are
    // good, and the status must be 1.
    const std::string missing =
        (std::filesystem::path(path).parent_path() / "no" / "x.cir").string();
    const auto failed =
        Run_cli({"astable", "--r1", "1k", "--r2", "1k", "--c", "1n", "--spice", missing});
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.err, "timer555-cli: cannot write the SPICE netlist \"" + missing +
                              "\": No such file or directory\n");
}

// A netlist written over a parts file would lose the parts: refused before anything is written,
// however the output is spelled.
TEST_F(Cli, RefusesANetlistOverAFileItReads) {
    const std::string drawer = Parts_file("drawer.txt", "10k\n47k\n4k7\n");
    const std::string caps = Parts_file("caps.txt", "10n\n100n\n");
    const std::filesystem::path folder = std::filesystem::path(drawer).parent_path();
    // The folder has to exist, because the system resolves "sub/.." by entering sub first.
    std::filesystem::create_directory(folder / "sub");
    // Each pair holds a path for the netlist and the option that already reads that file. The
    // message must name this option, so the capacitor file is expected under --c-values although
    // both lists are given in each run.
    std::vector<std::pair<std::string, std::string>> spellings{
        {drawer, "--r-values"},
        {(folder / "." / "drawer.txt").string(), "--r-values"},
        {(folder / "sub" / ".." / "drawer.txt").string(), "--r-values"},
        {(folder / "." / "caps.txt").string(), "--c-values"}};
#ifndef _WIN32
    // A link has a name of its own, so comparing path texts does not reveal it. Resolving the path
    // is enough for the symbolic link but not for the hard link, which is an equal name for the
    // same file; that one needs the files' identities compared.
    std::filesystem::create_symlink(drawer, folder / "link.txt");
    std::filesystem::create_hard_link(drawer, folder / "hard.txt");
    spellings.push_back({(folder / "link.txt").string(), "--r-values"});
    spellings.push_back({(folder / "hard.txt").string(), "--r-values"});
#endif
    for (const auto& [spice, reader] : spellings) {
        const auto outcome = Run_cli({"astable", "--frequency", "1k", "--r-values", drawer,
                                      "--c-values", caps, "--spice", spice});
        EXPECT_EQ(outcome.status, 2) << spice;
        EXPECT_EQ(outcome.err, "timer555-cli: --spice \"" + spice + "\": that is the file " +
                                   reader + " reads: write the netlist to another file\n");
        EXPECT_EQ(outcome.out, "");
    }
    // After all the refused runs the parts list must still hold exactly what was written at the
    // start.
    std::ifstream file(drawer);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), "10k\n47k\n4k7\n");
}

// `--spice -` is standard output, in place of the table; a reader that stops reading the table
// early does not cost the netlist, which is written first.
TEST_F(Cli, WritesTheNetlistToStandardOutputOrBeforeTheTable) {
    const auto piped =
        Run_cli({"astable", "--r1", "10k", "--r2", "4k7", "--c", "100n", "--spice", "-"});
    EXPECT_EQ(piped.status, 0) << piped.err;
    // The netlist has to be the whole of the output, from its opening asterisk line to .end, so
    // that it can be piped straight into a simulator.
    EXPECT_TRUE(piped.out.starts_with("*")) << piped.out;
    EXPECT_TRUE(piped.out.ends_with(".end\n"));
    EXPECT_EQ(piped.out.find("frequency  "), std::string::npos) << "no table";

    // The table goes to a stream that refuses it, so the run ends with status 1, yet the netlist
    // must be complete on disk. This holds only while the netlist is written before the table;
    // with the order reversed, a failed table could leave the file empty.
    const std::string path = Parts_file("kept.cir", "");
    Refusing_buffer refusing;
    std::ostream out(&refusing);
    std::ostringstream err;
    EXPECT_EQ(
        cli::Run({"astable", "--frequency", "1k", "--top", "1000", "--spice", path}, out, err), 1);
    std::ifstream file(path);
    EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(file), {}).ends_with(".end\n"));
}

// SPICE's own suffixes: M is milli, MEG is mega.
TEST(Spice_value, WritesSpicesOwnNotation) {
    // The number is scaled to the suffix that leaves at least 1 before it: 0.7 becomes 700m and
    // 2.2e6 becomes 2.2MEG. Values such as 47e-12 have no exact binary form, so the exact texts
    // also show that scaling leaves no stray digits.
    const std::pair<double, const char*> cases[] = {
        {4700, "4.7k"},   {1e6, "1MEG"},   {2.2e6, "2.2MEG"}, {1e-3, "1m"},  {100e-9, "100n"},
        {3.3e-9, "3.3n"}, {47e-12, "47p"}, {5, "5"},          {0.7, "700m"}, {1.5e9, "1.5G"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(design::Spice_value(value), text);
}

TEST_F(Cli, TrimsAndReadsEveryNotationItWrites) {
    const auto top = Run_cli({"astable", "--frequency", "1k", "--top", " 5 ", "--csv"});
    EXPECT_EQ(top.status, 0) << top.err;
    // One header and five rows make six line ends, which shows that " 5 " was read as 5 in spite
    // of its spaces.
    EXPECT_EQ(std::count(top.out.begin(), top.out.end(), '\n'), 6);
    // The file begins with a UTF-8 byte order mark and has CRLF line ends, as some Windows editors
    // write. The literal is split after the mark because a hex escape takes as many hex digits as
    // follow: joined together, \xBF33 would be read as one escape that is too large for a char.
    const auto drawer = Parts_file("windows.txt", "\xEF\xBB\xBF"
                                                  "33R\r\nR47\r\nk47\r\n1k ohm\r\n");
    const auto read = Run_cli({"monostable", "--pulse", "1ms", "--r-values", drawer, "--json"});
    EXPECT_EQ(read.status, 0) << read.err;
    // Here the spaces and units stand inside the values: a space before the ohm sign, a prefix in
    // place of the decimal point, and a space between the prefix and the farad.
    const auto json = Run_cli({"astable", "--r1", "1 T\u03A9", "--r2", "k47", "--c", "100n F"});
    EXPECT_EQ(json.status, 0) << json.err;
}

// A value is cut short in a message; a file's path is quoted whole, however deep its folder.
TEST_F(Cli, QuotesAFilesWholePath) {
    // The name alone has 104 characters, more than the 60 at which a long value is cut, so a path
    // shortened by the same rule would fail here.
    const std::string drawer = Parts_file(std::string(100, 'd') + ".txt", "4k7\nx\n");
    const auto outcome = Run_cli({"astable", "--frequency", "1k", "--r-values", drawer});
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.err,
              "timer555-cli: --r-values \"" + drawer +
                  "\" line 2: \"x\": unexpected 'x' at character 1: write a resistance "
                  "such as 4.7k or 4k7\n");
}

TEST_F(Cli, HelpGoesToStandardOutput) {
    // Help is asked for without a mode and after one. Neither call gives a target or parts, so
    // --help must be handled before the tool complains about what is missing.
    for (const auto& arguments :
         {std::vector<std::string>{"--help"}, std::vector<std::string>{"astable", "--help"}}) {
        const auto outcome = Run_cli(arguments);
        EXPECT_EQ(outcome.status, 0);
        EXPECT_NE(outcome.out.find("timer555-cli astable    --frequency F"), std::string::npos);
        EXPECT_EQ(outcome.err, "");
    }
}

// 10 kΩ, 4.7 kΩ, 100 nF: 742.27 Hz at 75.77 %, by hand; with 5 % and 10 % the band runs from
// 1.44 / (1.05 x 19.4 kΩ x 110 nF) = 642.7 Hz to 1.44 / (0.95 x 19.4 kΩ x 90 nF) = 868.1 Hz.
// The ideal chip draws nothing itself: the supply charges C by a third of 5 V each period and
// feeds R1 for the low time: (100 nF x 5/3 V + 5 V / 10 kΩ x 326.4 µs) / 1.347 ms = 244.8 µA.
TEST_F(Cli, AnalysisForAPerson) {
    // The duty cycle is (R1 + R2) / (R1 + 2 R2) = 14.7 / 19.4 = 75.77 %, and C cancels out of it.
    // Its limits come from the resistors straying in opposite directions: 10.5 and 4.465 kΩ give
    // 77.02 %, 9.5 and 4.935 kΩ give 74.52 %. With both resistors 5 % high the ratio would not
    // move at all.
    const auto outcome =
        Run_cli({"astable", "--r1", "10k", "--r2", "4k7", "--c", "100n", "--chip", "ideal"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out,
              "Astable, standard circuit, ideal chip at 5 V\n"
              "R1              10 k\u03A9     E3\n"
              "R2              4.7 k\u03A9    E3\n"
              "C               100 nF    E3\n"
              "frequency       742.3 Hz  642.7 Hz to 868.1 Hz with resistors \u00B15 %, "
              "capacitor \u00B110 %\n"
              "duty            75.77 %   74.52 % to 77.02 %\n"
              "period          1.347 ms\n"
              "high            1.021 ms\n"
              "low             326.4 \u00B5s\n"
              "supply current  244.8 \u00B5A  timing network alone\n");
}

// A real chip states itself, its supply and conditions, adds its errors to the band and its own
// current to the supply's, and gives the battery's life.
TEST_F(Cli, AnalysisOnARealChipSaysWhatItAssumes) {
    // No chip is named, so the heading checked below also fixes the default chip. The supply
    // strays by 10 % of 9 V, which is 0.9 V, and both temperatures lie 45 °C from their midpoint
    // of 25 °C.
    const auto outcome = Run_cli({"astable", "--r1", "10k", "--r2", "4k7", "--c", "100n", "--vcc",
                                  "9", "--vcc-tolerance", "10", "--temp-min", "-20", "--temp-max",
                                  "70", "--battery", "500"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out.substr(0, outcome.out.find('\n')),
              "Astable, standard circuit, NE555 at 9 V \u00B110 %, -20 to 70 \u00B0C");
    // 2.25 % initial error, 0.3 %/V over 0.9 V, 150 ppm/°C over 45 °C.
    EXPECT_NE(outcome.out.find("NE555 initial error \u00B12.25 %, supply 8.1 V to 9.9 V "
                               "\u00B10.27 %, temperature -20 to 70 \u00B0C \u00B10.675 %"),
              std::string::npos)
        << outcome.out;
    EXPECT_NE(outcome.out.find("battery life"), std::string::npos) << outcome.out;
}

TEST_F(Cli, AnalysisAsJsonHasExactlyTheKeysInSiUnits) {
    const auto outcome = Run_cli({"astable", "--r1", "470", "--r2", "4.7k", "--c", "0.1uF",
                                  "--diode", "--json", "--chip", "ideal"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const nlohmann::json json = nlohmann::json::parse(outcome.out);
    // The complete set of names is compared, so a key that is added, dropped or renamed fails here
    // and not in a program that reads the report. Sorting makes the result independent of the
    // order in which the keys are visited. No battery is given in this run, so battery_hours is
    // not among them.
    std::vector<std::string> keys;
    for (const auto& item : json.items())
        keys.push_back(item.key());
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::string>{"band_terms",
                                              "c_farad",
                                              "c_tolerance_percent",
                                              "c_voltage_volt",
                                              "capacitor_kind",
                                              "chip",
                                              "circuit",
                                              "diode_drop_volt",
                                              "duty_max_percent",
                                              "duty_min_percent",
                                              "duty_percent",
                                              "frequency_hz",
                                              "frequency_max_hz",
                                              "frequency_min_hz",
                                              "high_s",
                                              "leakage_a",
                                              "low_s",
                                              "may_stop",
                                              "mode",
                                              "period_s",
                                              "r1_ohm",
                                              "r2_ohm",
                                              "r_tolerance_percent",
                                              "series",
                                              "supply_current_a",
                                              "vcc_volt",
                                              "warnings"}));
    EXPECT_EQ(json["chip"], "ideal");
    EXPECT_EQ(json["vcc_volt"], 5.0);
    EXPECT_EQ(json["diode_drop_volt"], 0.0); // the ideal chip's diode drops nothing
    EXPECT_EQ(json["band_terms"], nlohmann::json::parse(R"([{"term": "resistors", "percent": 5.0},
                                         {"term": "capacitor", "percent": 10.0}])"));
    EXPECT_EQ(json["capacitor_kind"], "ideal");
    EXPECT_EQ(json["c_voltage_volt"], nullptr);
    EXPECT_EQ(json["leakage_a"], 0.0);
    EXPECT_EQ(json["may_stop"], false);
    EXPECT_EQ(json["mode"], "astable");
    EXPECT_EQ(json["circuit"], "diode");
    EXPECT_EQ(json["r1_ohm"], 470.0);
    EXPECT_EQ(json["c_farad"], 1e-7);
    // 1.44 / (5170 Ω x 100 nF) and 470 / 5170.
    EXPECT_NEAR(json["frequency_hz"].get<double>(), 2785.299806576402, 1e-9);
    EXPECT_NEAR(json["duty_percent"].get<double>(), 9.090909090909092, 1e-12);
    EXPECT_EQ(json["series"]["r1"], "E3");
    EXPECT_EQ(json["series"]["c"], "E3");
    // Comparing the whole array asks for this warning and no other: 470 Ω is below 1 kΩ, and
    // nothing else in the design should be remarked on.
    EXPECT_EQ(json["warnings"], nlohmann::json::array({"R1 below 1 k\u03A9: the discharge "
                                                       "transistor sinks about 15 mA at most at "
                                                       "15 V"}));

    // A battery's life is its capacity over the average current.
    const auto battery =
        nlohmann::json::parse(Run_cli({"monostable", "--r1", "100k", "--c", "1u", "--battery",
                                       "1200", "--chip", "TLC555", "--json"})
                                  .out);
    EXPECT_EQ(battery["chip"], "TLC555");
    EXPECT_FALSE(battery.contains("diode_drop_volt"));
    // 1200 mAh is 1.2 Ah, and dividing by amperes gives hours. The current is taken from the same
    // report, so this checks the relation between the two fields and not the current itself.
    EXPECT_DOUBLE_EQ(battery["battery_hours"].get<double>(),
                     1.2 / battery["supply_current_a"].get<double>());
    // The chip's own error comes third, after the resistors and the capacitor, which the ideal
    // chip's report lists alone.
    EXPECT_EQ(battery["band_terms"][2],
              nlohmann::json::parse(R"({"term": "TLC555 initial error", "percent": 1.0})"));
}

// A long delay on a CMOS chip at 3.3 V: the usual 10 µF electrolytic with 910 kΩ may never end,
// as its data sheet lets it leak 3 µA against the 1.2 µA R1 supplies at the threshold. The
// search ranks first what ends with the most leakage, and says of the analysis that it may not.
TEST_F(Cli, ALongDelayEndsWithTheMostLeakageOfItsKind) {
    const auto found = Run_cli({"monostable", "--pulse", "10s", "--chip", "TLC555", "--vcc", "3.3",
                                "--json", "--top", "30"});
    ASSERT_EQ(found.status, 0) << found.err;
    const auto results = nlohmann::json::parse(found.out)["results"];
    ASSERT_EQ(results.size(), 30u);
    EXPECT_FALSE(results[0]["may_never_end"].get<bool>());
    EXPECT_EQ(results[0]["capacitor_kind"], "electrolytic");
    // The longest pulse is a number while the pulse is sure to end. When leakage may hold it there
    // is no upper limit, and the key holds null, as the analysis below shows.
    EXPECT_TRUE(results[0]["pulse_max_s"].is_number());
    // false sorts before true, so this allows a single change along the ranking: once a result may
    // never end, no later one may be marked as ending.
    for (std::size_t i = 1; i < results.size(); ++i)
        EXPECT_LE(results[i - 1]["may_never_end"].get<bool>(),
                  results[i]["may_never_end"].get<bool>())
            << "rank " << i;

    const auto endless =
        Run_cli({"monostable", "--r1", "910k", "--c", "10u", "--chip", "TLC555", "--vcc", "3.3",
                 "--c-kind", "electrolytic", "--c-voltage", "16", "--json"});
    ASSERT_EQ(endless.status, 0) << endless.err;
    const auto json = nlohmann::json::parse(endless.out);
    EXPECT_TRUE(json["may_never_end"].get<bool>());
    EXPECT_EQ(json["pulse_max_s"], nullptr);
    EXPECT_EQ(json["leakage_a"], 3e-6);
    EXPECT_EQ(json["c_voltage_volt"], 16.0);
    // The 1.151 µA follows from the threshold at two thirds of the supply. That leaves 3.3 V / 3 =
    // 1.1 V across R1, and 910 kΩ taken 5 % high is 955.5 kΩ; 1.1 V / 955.5 kΩ = 1.151 µA. The
    // capacitor may leak 3 µA, so the charge can stop short of the threshold.
    EXPECT_EQ(
        json["warnings"],
        nlohmann::json::array(
            {"C's leakage may hold the pulse: C's leakage (10 \u00B5F 16 V aluminium "
             "electrolytic), up to 3 \u00B5A, exceeds the 1.151 \u00B5A that R1 supplies, 5 % "
             "high, at the threshold: the pulse may never end; use a film capacitor or a "
             "smaller R1"}));
    // Film leaks picoamperes: the same R1 with a 10 µF polyester part ends.
    const auto film =
        nlohmann::json::parse(Run_cli({"monostable", "--r1", "910k", "--c", "10u", "--chip",
                                       "TLC555", "--vcc", "3.3", "--c-kind", "polyester", "--json"})
                                  .out);
    // Only the capacitor's kind differs from the run above, with no rating given, so the missing
    // warning and the finite maximum come from its leakage.
    EXPECT_FALSE(film["may_never_end"].get<bool>());
    EXPECT_TRUE(film["pulse_max_s"].is_number());
    EXPECT_EQ(film["warnings"], nlohmann::json::array());
}

TEST_F(Cli, SearchAsJsonRanksItsResults) {
    const auto outcome = Run_cli({"astable", "--frequency", "1.5kHz", "--duty", "60%", "--top", "5",
                                  "--r-series", "E96", "--json"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const nlohmann::json json = nlohmann::json::parse(outcome.out);
    EXPECT_EQ(json["mode"], "astable");
    EXPECT_EQ(json["circuit"], "standard");
    EXPECT_EQ(json["target"]["frequency_hz"], 1500.0);
    EXPECT_EQ(json["target"]["duty_percent"], 60.0);
    ASSERT_EQ(json["results"].size(), 5u);
    // Errors are never negative, so starting from 0 lets the first result pass the order check.
    double previous = 0;
    for (const auto& result : json["results"]) {
        const double f = result["frequency_hz"], duty = result["duty_percent"];
        // A result's error is the larger of the two relative deviations, not their sum. For
        // example, 1515 Hz is 1 % off and a duty of 60.3 % is 0.5 % off, which together give 0.01.
        // The division by 60 makes the duty's deviation relative as well, and not a difference in
        // percentage points.
        const double expected = std::max(std::abs(f - 1500) / 1500, std::abs(duty - 60) / 60);
        EXPECT_DOUBLE_EQ(result["error"].get<double>(), expected);
        EXPECT_GE(result["error"].get<double>(), previous);
        previous = result["error"];
        EXPECT_EQ(result["r_tolerance_percent"], 1.0); // E96's own
    }

    const auto pulse = nlohmann::json::parse(
        Run_cli({"monostable", "--pulse", "10ms", "--top", "1", "--json"}).out);
    // The target of a monostable search holds the pulse in seconds and nothing else; comparing
    // whole objects rules out a leftover frequency or duty.
    EXPECT_EQ(pulse["target"], nlohmann::json({{"pulse_s", 0.01}}));
    EXPECT_EQ(pulse["results"][0]["mode"], "monostable");
    EXPECT_TRUE(pulse["results"][0].contains("pulse_min_s"));
    const auto no_duty =
        nlohmann::json::parse(Run_cli({"astable", "--frequency", "1k", "--json"}).out);
    // Without --duty the target still has the key, holding null, so a reader can tell that no duty
    // was asked for.
    EXPECT_TRUE(no_duty["target"]["duty_percent"].is_null());
}

TEST_F(Cli, PartsOnHandAsCsv) {
    // The list mixes a comment, prefixed values and a value with its unit. Three resistors and two
    // capacitors allow six pairs, of which --top 2 keeps the nearest two.
    const std::string resistors = Parts_file("r.txt", "# drawer\n10k\n22k\n470 \u03A9\n");
    const std::string capacitors = Parts_file("c.txt", "10n\n100n\n");
    const auto outcome = Run_cli({"monostable", "--pulse", "1.1ms", "--r-values", resistors,
                                  "--c-values", capacitors, "--top", "2", "--csv"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    // Nearest 1.1 ms on an NE555: 10 kΩ x 100 nF; next comes 22 kΩ x 10 nF, about 242 µs.
    EXPECT_EQ(outcome.out.substr(0, outcome.out.find("\r\n")),
              "rank,r1_ohm,c_farad,capacitor_kind,c_voltage_v,leakage_a,pulse_s,pulse_min_s,"
              "pulse_max_s,r1_series,c_series,"
              "supply_current_a,battery_life_h,chip,vcc_v,error,warnings");
    // Each search text starts at a line end and finishes with a comma, so it matches whole cells
    // at the start of a row. The capacitances are expected in farads, written out with all their
    // zeros.
    EXPECT_NE(outcome.out.find("\r\n1,10000,0.0000001,"), std::string::npos) << outcome.out;
    EXPECT_NE(outcome.out.find("\r\n2,22000,0.00000001,"), std::string::npos) << outcome.out;
    // Warnings with a comma are quoted whole.
    const auto tall =
        Run_cli({"astable", "--r1", "10M", "--r2", "15M", "--c", "1u", "--csv", "--chip", "ideal"});
    // 10 MΩ and 15 MΩ add up to 25 MΩ, above the limit of 20 MΩ. The warning contains a comma, so
    // without quotes a CSV reader would split it into two cells. The line end straight after the
    // closing quote shows that it is the last column.
    EXPECT_NE(tall.out.find(",\"R1 + R2 above 20 M\u03A9: the most any data sheet allows, at 15 V "
                            "(about 3.4 M\u03A9 at 5 V)\"\r\n"),
              std::string::npos)
        << tall.out;
}

} // namespace

namespace {

// A design saved with --save-design gives, opened with --design, the same results as the options
// it was saved from; an option typed with it replaces the file's entry, and the job typed
// replaces the file's.
TEST_F(Cli, SavesADesignAndOpensItAgain) {
    const std::string drawer = Parts_file("drawer.txt", "10k\n22k\n47k\n100k\n");
    const std::string saved = Parts_file("d.555.json", "");
    const std::vector<std::string> options{
        "astable", "--frequency", "1k",         "--duty", "60",    "--chip", "TLC555",
        "--vcc",   "3.3",         "--r-values", drawer,   "--top", "3",      "--json"};
    // Only the copy gets --save-design. Both runs end in JSON, so their outputs can be compared
    // byte for byte.
    auto saving = options;
    saving.insert(saving.end(), {"--save-design", saved});
    const auto first = Run_cli(saving);
    ASSERT_EQ(first.status, 0) << first.err;
    std::filesystem::remove(drawer); // the design holds the parts themselves

    // Only --json is typed beside the file. The mode, target, chip, supply, parts and number of
    // results must all come from the design for the output to be identical.
    const auto again = Run_cli({"--design", saved, "--json"});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.out, first.out);

    // A new frequency replaces one entry and leaves the rest alone: there are still three results,
    // as the saved --top asks.
    const auto other =
        nlohmann::json::parse(Run_cli({"--design", saved, "--frequency", "2k", "--json"}).out);
    EXPECT_EQ(other["target"]["frequency_hz"], 2000);
    EXPECT_EQ(other["results"].size(), 3u);

    // Parts typed on the command line turn the saved search into an analysis, although the file
    // still holds a frequency and a duty. Typing both jobs at once would be refused. The chip was
    // not typed, so it still comes from the file. Naming the mode is allowed because it agrees
    // with the design.
    const auto analysed = Run_cli(
        {"astable", "--design", saved, "--r1", "10k", "--r2", "22k", "--c", "10n", "--json"});
    ASSERT_EQ(analysed.status, 0) << analysed.err;
    EXPECT_EQ(nlohmann::json::parse(analysed.out)["chip"], "TLC555");
}

// A drawer of capacitors that name their kinds and ratings: each row is of its part's kind and
// rating, in the table and in JSON, and a design saved from it keeps them.
TEST_F(Cli, CapacitorsOnHandNameTheirKindsAndRatings) {
    // The four lines cover a part with kind and rating, written with and without a space before
    // the V, a bare value, and a kind without a rating.
    const std::string drawer =
        Parts_file("caps.txt", "10u electrolytic 16V\n22u tantalum 25 V\n1u\n4.7u polypropylene\n");
    const std::string saved = Parts_file("caps.555.json", "");
    const auto first = Run_cli({"monostable", "--pulse", "1s", "--chip", "TLC555", "--vcc", "9",
                                "--c-values", drawer, "--json", "--save-design", saved});
    ASSERT_EQ(first.status, 0) << first.err;
    // Keyed by capacitance, so the many rows that use one capacitor with different resistors fall
    // together into one entry. The keys are doubles compared exactly, which works because the
    // values read from the file must be the same doubles as the literals below.
    std::map<double, std::pair<std::string, double>> kinds;
    const auto json = nlohmann::json::parse(first.out);
    for (const auto& row : json["results"])
        kinds[row["c_farad"].get<double>()] = {row["capacitor_kind"].get<std::string>(),
                                               row["c_voltage_volt"].get<double>()};
    // What the file leaves out is filled in: the bare 1 µF counts as polyester, and both film
    // parts without a rating get 10 V, which is above the 9 V supply. The other two keep the
    // ratings they were given.
    const std::map<double, std::pair<std::string, double>> expected{{1e-6, {"polyester", 10}},
                                                                    {4.7e-6, {"polypropylene", 10}},
                                                                    {10e-6, {"electrolytic", 16}},
                                                                    {22e-6, {"tantalum", 25}}};
    EXPECT_EQ(kinds, expected);
    // With the drawer gone, the second run can take the kinds and ratings only from the design.
    std::filesystem::remove(drawer);
    const auto again = Run_cli({"--design", saved, "--json"});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.out, first.out);
    // A part rated below the supply is refused, naming it.
    const auto low = Run_cli({"monostable", "--pulse", "1s", "--vcc", "12", "--c-values",
                              Parts_file("low.txt", "10u electrolytic 10V\n")});
    EXPECT_EQ(low.status, 2);
    EXPECT_NE(low.err.find("10 \u00B5F rated 10 V is below the 12 V supply: choose a part rated "
                           "16 V or more"),
              std::string::npos)
        << low.err;
}

// A design the designer saved holds every field, the series and range beside the parts on hand:
// the parts serve, the range is not refused; a range typed replaces the parts.
TEST_F(Cli, OpensADesignWithPartsAndARangeBesideThem) {
    // The file holds entries for both jobs and both sources of parts at once. "job" decides that
    // the pulse is searched for, so the r1 and c beside it are not an analysis, and r_parts wins
    // over r_series and its range. The same mixture typed as options would be refused.
    const std::string saved = Parts_file(
        "designer.555.json",
        R"({"format": "timer555-design", "version": 1, "mode": "monostable", "job": "find",
            "pulse": "10ms", "r1": "10k", "c": "100n", "r_series": "E24", "r_min": "1k",
            "r_max": "1M", "r_parts": {"name": "drawer.txt", "text": "10k\n47k\n"},
            "c_series": "E6", "c_min": "1n", "c_max": "100u", "top": "3"})");
    const auto opened = Run_cli({"--design", saved, "--json"});
    ASSERT_EQ(opened.status, 0) << opened.err;
    const auto report = nlohmann::json::parse(opened.out);
    for (const auto& row : report["results"])
        EXPECT_TRUE(row["r1_ohm"] == 10e3 || row["r1_ohm"] == 47e3) << row["r1_ohm"];
    // A series typed on the command line takes the place of the saved parts, and the conflict
    // between --r-values and --r-series is not raised, since only one of them was typed.
    const auto ranged = Run_cli({"--design", saved, "--r-series", "E96", "--json"});
    ASSERT_EQ(ranged.status, 0) << ranged.err;
    const auto other = nlohmann::json::parse(ranged.out);
    // Stops the test if there are no results; the loop below would otherwise pass without checking
    // a row.
    ASSERT_EQ(other["results"].size(), 3u);
    // E96 has far nearer parts for 10 ms than the drawer's two.
    for (const auto& row : other["results"])
        EXPECT_TRUE(row["r1_ohm"] != 10e3 && row["r1_ohm"] != 47e3) << row["r1_ohm"];
}

TEST_F(Cli, RefusesADesignItCannotTake) {
    const std::string saved = Parts_file("d.555.json", "");
    // Runs a real search so that the file holds a valid monostable design. The cases below can
    // then fail only for the reason they name and not because the file is empty.
    ASSERT_EQ(Run_cli({"monostable", "--pulse", "1ms", "--save-design", saved}).status, 0);
    const std::string quoted = "\"" + saved + "\"";
    // Two cases aim an output at the design being read, which would destroy it. A bad entry typed
    // beside a design is reported without the file's name, since the fault is not in the file. The
    // last case calls Parts_file twice with the same name and text, which rewrites the file
    // unchanged and gives the same path both times.
    const struct {
        std::vector<std::string> arguments;
        std::string error;
    } cases[] = {
        {{"astable", "--design", saved},
         "--design " + quoted +
             ": the design is a monostable: leave out the mode, or write timer555-cli monostable"},
        {{"--design", saved, "--save-design", saved},
         "--save-design " + quoted +
             ": that is the file --design reads: write the design to another file"},
        {{"--design", saved, "--spice", saved},
         "--spice " + quoted +
             ": that is the file --design reads: write the netlist to another file"},
        {{"--design", saved, "--design", saved}, "--design " + quoted + ": one design at a time"},
        {{"--design", saved, "--pulse", "fast"},
         "--pulse \"fast\": unexpected 'f' at character 1: write a time such as 10ms"},
        {{"--design", Parts_file("bad.json", "{}")},
         "--design \"" + Parts_file("bad.json", "{}") +
             "\": not a design file: it does not say \"format\": \"timer555-design\""},
    };
    for (const auto& c : cases) {
        const auto outcome = Run_cli(c.arguments);
        EXPECT_EQ(outcome.status, 2) << c.error;
        EXPECT_EQ(outcome.err, "timer555-cli: " + c.error + "\n");
    }
    // An entry the file got wrong is named with the file it is in.
    const std::string wrong = Parts_file(
        "wrong.json",
        R"({"format": "timer555-design", "version": 1, "mode": "monostable", "pulse": "-1"})");
    EXPECT_EQ(Run_cli({"--design", wrong}).err, "timer555-cli: --pulse \"-1\" in \"" + wrong +
                                                    "\": negative: write a time above zero\n");
}

} // namespace

namespace {

// A CSV row says which circuit it is, and its numbers are in one notation.
TEST_F(Cli, CsvNamesTheCircuitAndWritesNoExponents) {
    // The same target is searched with and without the diode. 55 % is above the 50 % that the
    // standard circuit cannot go down to, so both circuits can meet it.
    for (const auto& [diode, circuit] : {std::pair{false, "standard"}, std::pair{true, "diode"}}) {
        std::vector<std::string> arguments{"astable", "--frequency", "1k", "--duty",
                                           "55",      "--top",       "3",  "--csv"};
        if (diode)
            arguments.push_back("--diode");
        const auto outcome = Run_cli(arguments);
        ASSERT_EQ(outcome.status, 0) << outcome.err;
        std::istringstream lines(outcome.out);
        std::string header, row;
        std::getline(lines, header);
        // Splits at commas and knows nothing of quotes, so it is right only for columns that stand
        // before a quoted cell. Getline keeps the carriage return of the CSV line end, so the last
        // cell of a line would not match a plain name either.
        const auto column = [](const std::string& line, std::size_t index) {
            std::istringstream cells(line);
            std::string cell;
            for (std::size_t i = 0; i <= index; ++i)
                std::getline(cells, cell, ',');
            return cell;
        };
        std::size_t index = 0;
        // The column is looked up by name, so adding others before it does not break the test. The
        // limit of 40 ends the loop if the header has no such column, since reading past the last
        // cell never gives the name.
        while (column(header, index) != "circuit")
            ASSERT_LT(++index, 40u) << header;
        // The header was read before, so the lines left are the results. Small capacitances are
        // where an exponent would appear first: 10 nF must be written as 0.00000001 and not as
        // 1e-08.
        while (std::getline(lines, row)) {
            EXPECT_EQ(column(row, index), circuit) << row;
            EXPECT_EQ(row.find("e-"), std::string::npos) << row;
            EXPECT_EQ(row.find("e+"), std::string::npos) << row;
        }
    }
}

} // namespace
