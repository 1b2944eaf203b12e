/*
 * Compares the defaults in the program's entry table with those printed in its manual page. The
 * manual is read whole and cut into option paragraphs; for a table entry with a default, the
 * paragraph whose heading names the option is found, the stated default is picked out of its
 * prose, and the two are compared as values or as words.
 */
#include "request/entries.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The manual's option paragraphs: each .TP's heading line and the text under it.
struct Paragraph {
    std::string heading, text;
};

// Searches on from the start of each heading, so the newline that ends one paragraph is still
// there to begin the next .TP. In the last paragraph the search for the end may find nothing; the
// length is then larger than what remains and substr stops at the end of the manual.
std::vector<Paragraph> Paragraphs(const std::string& manual) {
    std::vector<Paragraph> paragraphs;
    std::size_t at = 0;
    while ((at = manual.find("\n.TP\n", at)) != std::string::npos) {
        at += 5;
        const std::size_t heading_end = manual.find('\n', at);
        const std::size_t end = manual.find("\n.", heading_end);
        paragraphs.push_back({manual.substr(at, heading_end - at),
                              manual.substr(heading_end + 1, end - heading_end - 1)});
    }
    return paragraphs;
}

// Writes an option as the manual's source does, with each dash escaped: --r-min becomes
// \-\-r\-min.
std::string Troff(std::string_view option) {
    std::string escaped;
    for (const char c : option)
        escaped += c == '-' ? std::string("\\-") : std::string(1, c);
    return escaped;
}

// "(default 1k to 1M)" gives {"1k", "1M"}; "NE555 (the default; ...)" gives {"NE555"}.
std::vector<std::string> Defaults_said(const std::string& text) {
    // The manual's lines may break anywhere, even inside "(default " or around " to ", so the
    // breaks become spaces before the search.
    std::string joined = text;
    for (auto& c : joined)
        if (c == '\n')
            c = ' ';
    std::vector<std::string> said;
    if (const auto at = joined.find("(default "); at != std::string::npos) {
        const auto start = at + 9;
        std::string inside = joined.substr(start, joined.find_first_of(");", start) - start);
        for (const std::string separator : {" to ", " and "})
            if (const auto split = inside.find(separator); split != std::string::npos) {
                said = {inside.substr(0, split), inside.substr(split + separator.size())};
                return said;
            }
        return {inside};
    }
    if (const auto at = joined.find(" (the default"); at != std::string::npos) {
        // If the word opens the text, rfind finds no space and gives npos. Adding 1 wraps to 0 and
        // the length comes out as at, so "NE555 (the default" still gives the five characters of
        // NE555.
        const auto word = joined.rfind(' ', at - 1);
        return {joined.substr(word + 1, at - word - 1)};
    }
    return said;
}

bool Same_value(const design::Entry_spec& spec, const std::string& said) {
    // A name ("auto") or a default in words ("its kind's own") is compared as words.
    if (!spec.read || !std::holds_alternative<double>(spec.read(spec.default_text)))
        return said == spec.default_text;
    const auto table = spec.read(spec.default_text);
    // Both texts go through the entry's own reader, so two spellings of one number agree.
    const auto manual = spec.read(said);
    return std::holds_alternative<double>(manual) && std::holds_alternative<double>(table) &&
           std::get<double>(manual) == std::get<double>(table);
}

// Every default the entry table gives is the one the manual states beside its option.
TEST(Manual, StatesTheEntryTablesDefaults) {
    std::ifstream file(TIMER555_MANUAL, std::ios::binary);
    ASSERT_TRUE(file) << TIMER555_MANUAL;
    const std::string manual{std::istreambuf_iterator<char>(file), {}};
    const auto paragraphs = Paragraphs(manual);
    int checked = 0;
    for (const auto& spec : design::Entry_table()) {
        if (spec.default_text.empty())
            continue;
        const std::string option = Troff(spec.option);
        const Paragraph* found = nullptr;
        std::size_t place = 0; // which of the heading's options it is
        for (const auto& paragraph : paragraphs)
            if (const auto at = paragraph.heading.find(option + " "); at != std::string::npos) {
                found = &paragraph;
                // Escaped dashes before the match mean that another option stands first in the
                // heading, so this one takes the second default.
                place = paragraph.heading.substr(0, at).find("\\-\\-") == std::string::npos ? 0 : 1;
                break;
            }
        ASSERT_NE(found, nullptr) << spec.option << " has no paragraph";
        const auto said = Defaults_said(found->text);
        ASSERT_FALSE(said.empty()) << spec.option << " states no default";
        // A paragraph that states one default for two options gives it to both.
        const std::string& value = said.size() > place ? said[place] : said.front();
        EXPECT_TRUE(Same_value(spec, value))
            << spec.option << ": the manual says " << value << ", the table " << spec.default_text;
        ++checked;
    }
    // Guards against a pass in which the table yielded few entries or none to compare.
    EXPECT_GE(checked, 14);
}

} // namespace
