/*
 * Pins down how a parts list, one value a line, turns into a sorted list of different values or
 * into an error with a line number and an exact message. Most tests hand text straight to the
 * reader; the fixture at the end goes through real files and paths. Capacitor lines can also fill
 * a separate list of notes on kind and rating, which must survive being written out and read
 * again. Several cases sit just past a limit on bytes, on line length or on the number of
 * different values. The result is a variant, so each test asserts which alternative it holds
 * before taking it out.
 */
#include "request/parts_file.h"
#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <variant>

namespace {

using design::Quantity;

TEST(Parts_file, OneValueALineWithCommentsAndBlankLines) {
    // The comment after 10k and the carriage return both have to go before the value is read. 4k7
    // and "4.7 kΩ" are the same 4700, so five written values give four parts.
    const auto reading = design::Read_parts("# my drawer\n4k7\n\n  10k   # two of them\r\n"
                                            "1.0k\n4.7 k\u03A9\n220\n",
                                            Quantity::Resistance);
    ASSERT_TRUE(std::holds_alternative<std::vector<double>>(reading));
    // Ascending, and the same value written twice is one part.
    EXPECT_EQ(std::get<std::vector<double>>(reading), (std::vector<double>{220, 1e3, 4.7e3, 10e3}));
}

TEST(Parts_file, NamesTheLineAtFault) {
    const struct {
        std::string text;
        int line;
        std::string message;
    } cases[] = {
        {"4k7\n\n1,5k\n", 3, "\"1,5k\": unexpected ',' at character 2: write 1.5k"},
        {"10nF\n", 1,
         "\"10nF\": unexpected unit 'F' at character 4: write a resistance such as 4.7k or 4k7"},
        {"# nothing\n\n", 0, "no values: write one value a line, such as 4k7"},
        {"", 0, "no values: write one value a line, such as 4k7"},
    };
    for (const auto& c : cases) {
        const auto reading = design::Read_parts(c.text, Quantity::Resistance);
        ASSERT_TRUE(std::holds_alternative<design::Parts_error>(reading)) << c.text;
        EXPECT_EQ(std::get<design::Parts_error>(reading).line, c.line) << c.text;
        EXPECT_EQ(std::get<design::Parts_error>(reading).message, c.message) << c.text;
    }
}

// A capacitor's line may go on to name the part's kind and rating, in either order, a rating
// written "16V" or "16 V"; a line that names neither leaves both to the request.
TEST(Parts_file, CapacitorLinesMayNameTheirKindAndRating) {
    const auto* electrolytic = design::Capacitor_kind_named("electrolytic");
    const auto* x7r = design::Capacitor_kind_named("x7r");
    std::vector<design::Capacitor_note> notes;
    // A value repeated with the same note, or with none, is the same part.
    const auto reading = design::Read_parts("10u electrolytic 16V\n100n 50 V X7R # board A\n"
                                            "4.7 u\n1u 25v\n10u electrolytic 16V\n10u\n100n\n",
                                            Quantity::Capacitance, &notes);
    ASSERT_TRUE(std::holds_alternative<std::vector<double>>(reading));
    EXPECT_EQ(std::get<std::vector<double>>(reading),
              (std::vector<double>{100e-9, 1e-6, 4.7e-6, 10e-6}));
    // Notes come in ascending order of value, and only for values that some line describes: 4.7 µF
    // has none. A null kind means the line gave a rating only. The bare "10u" and "100n" lines
    // neither add a note nor clear the earlier one.
    const std::vector<design::Capacitor_note> expected{
        {100e-9, x7r, 50}, {1e-6, nullptr, 25}, {10e-6, electrolytic, 16}};
    EXPECT_EQ(notes, expected);
    // Written back, each line reads as it was.
    std::string lines;
    for (const auto& note : notes)
        lines += design::Part_line(note.c, &note) + "\n";
    std::vector<design::Capacitor_note> again;
    design::Read_parts(lines, Quantity::Capacitance, &again);
    EXPECT_EQ(again, expected);

    // Each text breaks one rule, and the message quotes the words at fault. Where a kind or rating
    // is given twice, the earlier of the two is quoted; where two lines disagree about a value,
    // the later line is.
    const struct {
        std::string text;
        std::string message;
    } refused[] = {
        {"10u paper\n",
         "\"paper\": after the value, write the kind (c0g, polyester, polypropylene, x7r, x5r, "
         "y5v, electrolytic, tantalum or ideal) or the rating, such as 16V"},
        {"10u 0V\n", "\"0V\": a rating is a voltage above zero, such as 16V"},
        {"10u -16V\n", "\"-16V\": a rating is a voltage above zero, such as 16V"},
        {"10u x7r c0g\n", "\"x7r\": a part has one kind"},
        {"10u 16V 25V\n", "\"16V\": a part has one rating"},
        {"10u x7r\n10u y5v\n",
         "\"10u y5v\": 10 \u00B5F is on an earlier line as another kind or rating: keep one line "
         "a value"},
        {"ten electrolytic\n",
         "\"ten\": unexpected 't' at character 1: write a capacitance such as 100n or 0.1uF"},
    };
    for (const auto& c : refused) {
        const auto bad = design::Read_parts(c.text, Quantity::Capacitance, &notes);
        ASSERT_TRUE(std::holds_alternative<design::Parts_error>(bad)) << c.text;
        EXPECT_EQ(std::get<design::Parts_error>(bad).message, c.message) << c.text;
    }
    // Resistors have no kinds: the words are part of a value that cannot be read.
    EXPECT_TRUE(std::holds_alternative<design::Parts_error>(
        design::Read_parts("10k x7r\n", Quantity::Resistance)));
}

TEST(Parts_file, TakesWhatWindowsEditorsWriteAndRefusesWhatIsNoList) {
    // The literal is split after the byte order mark because a hex escape takes every hex digit
    // that follows it: "\xBF4" would be read as one escape that is too large for a char.
    const auto bom = design::Read_parts("\xEF\xBB\xBF"
                                        "4k7\r\n10k\r\n",
                                        Quantity::Resistance);
    ASSERT_TRUE(std::holds_alternative<std::vector<double>>(bom));
    EXPECT_EQ(std::get<std::vector<double>>(bom), (std::vector<double>{4.7e3, 10e3}));

    const std::string many(design::Parts_most_values + 1, 'x');
    std::string distinct, repeated;
    for (std::size_t i = 1; i <= design::Parts_most_values + 1; ++i)
        distinct += std::to_string(1000 + i) + "\n";
    // 60,000 bytes, well under the size limit, but twenty times as many lines as there may be
    // different values. It shows that the limit counts values and not lines.
    for (int i = 0; i < 20000; ++i)
        repeated += "1k\n";
    // Texts with NUL bytes give their length explicitly, since a string built from a plain literal
    // stops at the first NUL; the UTF-16 one is 6 bytes, two of mark and two for each character.
    // The text of newlines alone holds no value either, but its size is what must be reported. The
    // last case checks that control bytes are escaped in the message, not echoed.
    const struct {
        std::string text;
        int line;
        std::string message;
    } cases[] = {
        {std::string("\xFF\xFE"
                     "1\0k\0",
                     6),
         0, "is UTF-16 text: save it as UTF-8 (plain text), one value a line"},
        {std::string("1k\n2k\0\n", 7), 2,
         "holds a NUL byte: a parts list is plain text, one value a line"},
        {"1k\n" + std::string(300, '1') + "\n", 2,
         "is longer than 200 characters: write one value a line"},
        {distinct, 1001,
         "more than 1000 different values: a parts list is a drawer, not a catalogue; use a "
         "series and range instead"},
        {std::string(design::Parts_most_bytes + 1, '\n'), 0,
         "is larger than 1 MiB: a parts list holds one value a line"},
        {"1k\n\x1B]0;x\x07\x1B[2J\n", 2,
         "\"\\x1b]0;x\\x07\\x1b[2J\": unexpected '\\x1b' at character 1: write a resistance such "
         "as 4.7k or 4k7"},
    };
    for (const auto& c : cases) {
        const auto reading = design::Read_parts(c.text, Quantity::Resistance);
        ASSERT_TRUE(std::holds_alternative<design::Parts_error>(reading)) << c.message;
        EXPECT_EQ(std::get<design::Parts_error>(reading).line, c.line) << c.message;
        EXPECT_EQ(std::get<design::Parts_error>(reading).message, c.message);
    }
    // Repeats are one part each, however many times they come.
    const auto folded = design::Read_parts(repeated, Quantity::Resistance);
    ASSERT_TRUE(std::holds_alternative<std::vector<double>>(folded));
    EXPECT_EQ(std::get<std::vector<double>>(folded).size(), 1u);
}

class Parts_files : public ::testing::Test {
protected:
    // Must stay declared before folder_, which is bound to its path: members are initialised in
    // the order they are declared.
    test::Temporary_folder folder;
    const std::filesystem::path& folder_ = folder.Path();
};

TEST_F(Parts_files, LoadsAFileOrSaysWhyItCannot) {
    const auto path = folder_ / "parts.txt";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream(path) << "100n\n1u\n";
    const auto loaded = design::Load_parts(path, Quantity::Capacitance);
    ASSERT_TRUE(std::holds_alternative<std::vector<double>>(loaded));
    EXPECT_EQ(std::get<std::vector<double>>(loaded), (std::vector<double>{100e-9, 1e-6}));

    // Here the fault lies with the path or with the first bytes behind it, so only the message is
    // compared.
    const struct {
        std::filesystem::path path;
        std::string message;
    } cases[] = {
        {folder_ / "missing.txt", "no such file"},
        {folder_, "is a folder, not a file: give a text file with one value a line"},
#ifdef __linux__
        // Devices that never end are refused at their first bytes.
        {"/dev/zero", "holds a NUL byte: a parts list is plain text, one value a line"},
#endif
    };
    for (const auto& c : cases) {
        const auto reading = design::Load_parts(c.path, Quantity::Capacitance);
        ASSERT_TRUE(std::holds_alternative<design::Parts_error>(reading)) << c.path;
        EXPECT_EQ(std::get<design::Parts_error>(reading).message, c.message) << c.path;
    }

    // A large file is refused once the limit is passed, without reading the rest.
    const auto large = folder_ / "large.txt";
    {
        // 400,000 lines of at least 4 bytes make 1,600,000 bytes or more, against a limit of
        // 1,048,576. The value is the same on every line, so the limit on different values cannot
        // be what refuses it. The inner block closes the stream before the file is read.
        std::ofstream out(large);
        for (int i = 0; i < 400000; ++i)
            out << "4k7\n";
    }
    const auto refused = design::Load_parts(large, Quantity::Resistance);
    ASSERT_TRUE(std::holds_alternative<design::Parts_error>(refused));
    EXPECT_EQ(std::get<design::Parts_error>(refused).message,
              "is larger than 1 MiB: a parts list holds one value a line");
}

} // namespace
