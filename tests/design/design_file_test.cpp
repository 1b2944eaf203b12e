/*
 * Checks how a design is written as JSON text, read back and named. Request_entries go through
 * Design_text and return through Read_design, or through a file and Load_design; refused input
 * must give an exact message, or a known beginning of one. Both readers return either a
 * Design_reading or a Design_error, so the tests require an empty Message before they take the
 * reading out with std::get, which would throw on an error. The last test turns entries into a
 * file name with Design_name and reads nothing.
 */
#include "request/design_file.h"
#include "request/entries.h"
#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using design::Entry;

// Gives "" when the result is a reading, so comparing with "" both proves success and prints the
// error's words when there is one.
std::string Message(const design::Design_result& result) {
    const auto* error = std::get_if<design::Design_error>(&result);
    return error ? error->message : "";
}

// Every entry given, the job, the circuit and the parts on hand come back as they were written.
TEST(Design_file, RoundTripsEveryEntryAsTyped) {
    for (const auto mode : {design::Mode::Astable, design::Mode::Monostable}) {
        design::Request_entries written;
        written.mode = mode;
        written.analyse = true;
        written.diode = mode == design::Mode::Astable;
        // Entries the mode does not take are skipped, because reading them back would put them in
        // the ignored list, which must be empty at the end. The quote and the backslash only
        // survive if the writer escapes them for JSON, and the leading space only if nobody trims.
        for (const auto& spec : design::Entry_table())
            if (spec.kind != design::Entry_kind::Parts_file && spec.Taken_by(mode))
                written[spec.entry] = " " + std::string(spec.key) + " \u00B5\"\\"; // kept as typed
        // Only capacitors are given, so r_on_hand must come back unset. The value 1 nF has no
        // note, and one note has a null kind, so both gaps must survive the trip.
        written.c_on_hand = design::Parts_on_hand{
            "drawer \"C\".txt",
            {1e-9, 4.7e-9, 1.5e-7},
            {{4.7e-9, nullptr, 25}, {1.5e-7, design::Capacitor_kind_named("x7r"), 50}}};
        const auto read = design::Read_design(design::Design_text(written));
        ASSERT_EQ(Message(read), "");
        const auto& entries = std::get<design::Design_reading>(read).entries;
        EXPECT_EQ(entries.mode, written.mode);
        EXPECT_EQ(entries.analyse, written.analyse);
        EXPECT_EQ(entries.diode, written.diode);
        EXPECT_EQ(entries.text, written.text);
        ASSERT_TRUE(entries.c_on_hand);
        EXPECT_EQ(entries.c_on_hand->name, "drawer \"C\".txt");
        EXPECT_EQ(entries.c_on_hand->values, written.c_on_hand->values); // to the last bit
        EXPECT_EQ(entries.c_on_hand->notes, written.c_on_hand->notes);
        EXPECT_FALSE(entries.r_on_hand);
        EXPECT_TRUE(std::get<design::Design_reading>(read).ignored.empty());
    }
}

// The key "colour" is unknown altogether, while "pulse" is a real entry that an astable does not
// take. Neither makes the reading fail: each is left out of the entries and reported with its own
// reason.
TEST(Design_file, IgnoresUnknownKeysAndSaysSo) {
    const auto read = design::Read_design(
        R"({"format": "timer555-design", "version": 1, "mode": "astable", "job": "find",
            "frequency": "2k", "colour": "blue", "pulse": "1ms"})");
    ASSERT_EQ(Message(read), "");
    const auto& reading = std::get<design::Design_reading>(read);
    EXPECT_EQ(reading.entries[Entry::Frequency], "2k");
    EXPECT_FALSE(reading.entries[Entry::Pulse]);
    EXPECT_EQ(reading.ignored,
              (std::vector<std::string>{"\"colour\": no such entry",
                                        "\"pulse\": an astable takes no such entry"}));
}

TEST(Design_file, RefusesWhatIsNoDesignWithAClearMessage) {
    // Left open on purpose: each case adds its own members and the closing brace, so the format
    // and version are right and the refusal comes from what was added.
    const std::string head = R"({"format": "timer555-design", "version": 1, )";
    const struct {
        std::string text, message;
    } cases[] = {
        {"", "not a design file: it holds no JSON object"},
        {"[1, 2]", "not a design file: it holds no JSON object"},
        {"{\"mode\": \"astable\"", "not a design file: it holds no JSON object"},
        {R"({"format": "other", "version": 1})",
         "not a design file: it does not say \"format\": \"timer555-design\""},
        {R"({"format": "timer555-design", "version": 2, "mode": "astable"})",
         "saved by a newer version of the program (design format 2): this one reads format 1"},
        {R"({"format": "timer555-design", "version": "1"})",
         "the design file's \"version\" is no version this program knows"},
        {head + R"("mode": "bistable"})",
         "the design's \"mode\" must be \"astable\" or \"monostable\""},
        {head + R"("mode": "astable", "job": 1})",
         "the design's \"job\" must be \"find\" or \"analyse\""},
        {head + R"("mode": "astable", "diode": "yes"})",
         "the design's \"diode\" must be true or false"},
        {head + R"("mode": "astable", "vcc": 5})", "\"vcc\": write the entry as text, as in \"5\""},
        {head + R"("mode": "astable", "r_parts": "10k"})",
         "\"r_parts\": write the parts as {\"name\": \"drawer.txt\", \"text\": \"4k7\\n10k\"}"},
        {head + R"("mode": "astable", "r_parts": {"text": "10k\n1,5k"}})",
         "\"r_parts\" line 2: \"1,5k\": unexpected ',' at character 2: write 1.5k"},
        {std::string(design::Design_most_bytes + 1, ' '),
         "larger than any design: a design file holds at most 2112 KiB"},
    };
    // The cut to 80 characters keeps a failure readable, as one of the texts is over 2 MiB long.
    for (const auto& c : cases)
        EXPECT_EQ(Message(design::Read_design(c.text)), c.message) << c.text.substr(0, 80);
}

TEST(Design_file, LoadsAFileAndRefusesAFolderOrAMissingOne) {
    test::Temporary_folder folder;
    const auto path = folder.Path() / "d.555.json";
    design::Request_entries entries;
    entries[Entry::Frequency] = "3k";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load_design opens it.
    std::ofstream(path, std::ios::binary) << design::Design_text(entries);
    const auto loaded = design::Load_design(path);
    ASSERT_EQ(Message(loaded), "");
    EXPECT_EQ(std::get<design::Design_reading>(loaded).entries[Entry::Frequency], "3k");
    EXPECT_EQ(Message(design::Load_design(folder.Path())), "is a folder, not a design file");
    // Only the beginning is compared; the words after the colon are left open.
    EXPECT_TRUE(Message(design::Load_design(folder.Path() / "none.json"))
                    .starts_with("cannot be opened: "));
}

} // namespace

namespace {

// A design's files are named for what it is for, in characters every system takes in a name.
TEST(Design_file, NamesADesignForWhatItIsFor) {
    using design::Mode;
    // Spaces and the ohm sign drop out, both code points for micro become "u", and a bare number
    // gets its unit: "1k" gives "1kHz" and "60" gives "60%". In the path-like case the slashes and
    // the other special characters go but the dots stay, and "Hz" is still added. With no entries
    // the mode alone is the name.
    const struct {
        Mode mode;
        bool analyse;
        std::vector<std::pair<Entry, std::string>> given;
        std::string name;
    } cases[] = {
        {Mode::Astable, false, {{Entry::Frequency, "1k"}, {Entry::Duty, "60"}}, "astable-1kHz-60%"},
        {Mode::Astable, false, {{Entry::Frequency, " 2.5 kHz"}}, "astable-2.5kHz"},
        {Mode::Monostable, false, {{Entry::Pulse, "100\u00B5s"}}, "monostable-100us"},
        {Mode::Monostable, false, {{Entry::Pulse, "100\u03BCs"}}, "monostable-100us"},
        {Mode::Astable,
         true,
         {{Entry::R1, "4k7"}, {Entry::R2, "10 k\u03A9"}, {Entry::C, "100n"}},
         "astable-4k7-10k-100n"},
        {Mode::Monostable, true, {{Entry::R1, "9k1"}, {Entry::C, "1u"}}, "monostable-9k1-1u"},
        {Mode::Astable,
         false,
         {{Entry::Frequency, "../../etc/passwd\\:*?\"<>|"}},
         "astable-....etcpasswdHz"},
        {Mode::Monostable, false, {}, "monostable"},
    };
    for (const auto& c : cases) {
        design::Request_entries entries;
        entries.mode = c.mode;
        entries.analyse = c.analyse;
        for (const auto& [entry, text] : c.given)
            entries[entry] = text;
        EXPECT_EQ(design::Design_name(entries), c.name);
    }
}

} // namespace
