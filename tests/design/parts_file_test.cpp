#include "parts_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <variant>

namespace {

using design::Quantity;

TEST(Parts_file, OneValueALineWithCommentsAndBlankLines) {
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

TEST(Parts_file, LoadsAFileOrSaysItCannot) {
    const auto path = std::filesystem::temp_directory_path() / "timer555_parts_test.txt";
    std::ofstream(path) << "100n\n1u\n";
    const auto loaded = design::Load_parts(path, Quantity::Capacitance);
    std::filesystem::remove(path);
    ASSERT_TRUE(std::holds_alternative<std::vector<double>>(loaded));
    EXPECT_EQ(std::get<std::vector<double>>(loaded), (std::vector<double>{100e-9, 1e-6}));

    const auto missing = design::Load_parts(path, Quantity::Capacitance);
    ASSERT_TRUE(std::holds_alternative<design::Parts_error>(missing));
    EXPECT_EQ(std::get<design::Parts_error>(missing).message, "cannot be read");
}

} // namespace
