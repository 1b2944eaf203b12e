#include "values/printable_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Printable, EscapesWhatATerminalWouldActOn) {
    const struct {
        std::string text;
        std::string printable;
    } cases[] = {
        {"4k7 \u00B5F \u03A9", "4k7 \u00B5F \u03A9"}, // printable UTF-8 passes unchanged
        {"1\nk", "1\\nk"},
        {"a\tb\rc", "a\\tb\\rc"},
        {"\x1B]0;title\x07\x1B[2J", "\\x1b]0;title\\x07\\x1b[2J"},
        {"\x7F", "\\x7f"},
        {"\xC2\x9B"
         "31m",
         "\\x9b31m"}, // a C1 control, as UTF-8
        {"\xFF\xFE"
         "1",
         "\\xff\\xfe1"},                     // bytes that are no UTF-8
        {"\xE2\x82", "\\xe2\\x82"},          // a sequence cut short
        {"\xED\xA0\x80", "\\xed\\xa0\\x80"}, // a surrogate, which UTF-8 may not hold
        {std::string("a\0b", 3), "a\\x00b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(design::Printable(c.text), c.printable) << c.printable;
}

TEST(Printable, CutsLongTextAndQuotesSafely) {
    EXPECT_EQ(design::Printable(std::string(10'000'000, 'x'), 5), "xxxxx\u2026");
    EXPECT_EQ(design::Printable("\u00B5\u00B5\u00B5", 2), "\u00B5\u00B5\u2026"); // by character
    EXPECT_EQ(design::Printable("abc", 3), "abc");
    EXPECT_EQ(design::Quoted("C:\\Users\\drawer.txt"), "\"C:\\Users\\drawer.txt\"");
    EXPECT_EQ(design::Quoted("1\n"), "\"1\\n\"");
}

} // namespace
