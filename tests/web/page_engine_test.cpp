/*
 * Sends JSON queries to the page's engine and checks the JSON that comes back, partly against the
 * command line run in the same process. Query builds a complete set of entries from the form's own
 * defaults, and Compute carries it to the engine and back. Csv and Selected take no query: they
 * answer from the results the engine keeps, so they must be called after the Compute they belong
 * to and before the next one.
 */
#include "page_engine.h"
#include "run.h"
#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;

// A non-zero exit status is reported with the error text, but whatever was printed is still
// returned, so the caller's comparison runs too.
std::string Cli_output(const std::vector<std::string>& arguments) {
    std::ostringstream out, err;
    EXPECT_EQ(cli::Run(arguments, out, err), 0) << err.str();
    return out.str();
}

// parse throws on malformed text, so an answer that is not JSON fails the test at once.
Json Compute(const Json& query) {
    return Json::parse(web::Compute(query.dump()));
}

// The page's form as a person leaves it: the form's defaults and the page's first entries, then
// the entries given.
Json Query(Json entries) {
    // Later updates win over earlier ones. Query({{"duty", "30"}}) keeps the frequency of 1k and
    // replaces the 60. The update is not deep: a member such as r_parts is replaced whole.
    Json query = Json::parse(web::Form())["defaults"];
    query.update({{"mode", "astable"},
                  {"frequency", "1k"},
                  {"duty", "60"},
                  {"pulse", "10ms"},
                  {"r1", "10k"},
                  {"r2", "4k7"},
                  {"c", "100n"}});
    query.update(entries);
    return query;
}

// The page and the command line fill their requests each their own way; for the same entries
// both must give the same report, byte for byte, and the same CSV.
TEST(Page_engine, GivesTheCommandLinesReportForTheSameEntries) {
    test::Temporary_folder folder;
    const auto drawer = folder.Path() / "drawer.txt";
    const std::string drawer_text = "# my drawer\n1k\n4k7\n10k\n22k\n47k\n100k\n";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the command line reads it.
    std::ofstream(drawer) << drawer_text;
    struct Case {
        Json query;
        std::vector<std::string> arguments;
    };
    // Query fills in r1, r2 and c for each case, so where analyse is not set these entries must
    // leave the report unchanged. The drawer case gives the page the file's path and text, while
    // the command line gets only the path.
    const Case cases[] = {
        {Query({{"frequency", "1k"}, {"duty", "60"}}),
         {"astable", "--frequency", "1k", "--duty", "60"}},
        {Query({{"frequency", "38k"},
                {"duty", "30"},
                {"diode", true},
                {"chip", "TLC555"},
                {"vcc", "3.3"}}),
         {"astable", "--frequency", "38k", "--duty", "30", "--diode", "--chip", "TLC555", "--vcc",
          "3.3"}},
        {Query({{"mode", "monostable"},
                {"pulse", "2.5s"},
                {"r_series", "E96"},
                {"battery", "2000"},
                {"temperature_min", "-20"},
                {"temperature_max", "70"}}),
         {"monostable", "--pulse", "2.5s", "--r-series", "E96", "--battery", "2000", "--temp-min",
          "-20", "--temp-max", "70"}},
        {Query({{"frequency", "440"},
                {"duty", ""},
                {"r_parts", {{"name", drawer.string()}, {"text", drawer_text}}}}),
         {"astable", "--frequency", "440", "--r-values", drawer.string()}},
        {Query({{"analyse", true},
                {"r1", "10k"},
                {"r2", "4k7"},
                {"c", "100n"},
                {"vcc_tolerance", "5"}}),
         {"astable", "--r1", "10k", "--r2", "4k7", "--c", "100n", "--vcc-tolerance", "5"}},
    };
    for (const auto& [query, arguments] : cases) {
        const Json answer = Compute(query);
        ASSERT_TRUE(answer.contains("report")) << answer.dump();
        auto json_arguments = arguments;
        json_arguments.push_back("--json");
        EXPECT_EQ(answer["report"].get<std::string>(), Cli_output(json_arguments)) << query;
        auto csv_arguments = arguments;
        csv_arguments.push_back("--csv");
        // Csv gives the results of the Compute at the top of this pass.
        EXPECT_EQ(web::Csv(), Cli_output(csv_arguments)) << query;
    }
}

// Each refusal comes back beside the page's field, in the library's words.
TEST(Page_engine, RefusesEachEntryBesideItsField) {
    struct Case {
        Json entries;
        const char* field;
        const char* message;
    };
    const Case cases[] = {
        {{{"frequency", "1 kHz x"}}, "frequency", "unexpected"},
        {{{"frequency", ""}}, "frequency", "empty"},
        {{{"vcc", "3"}}, "vcc", "outside the NE555's supply range: write 4.5 V to 16 V"},
        {{{"chip", "NE556"}}, "chip", "unknown chip"},
        {{{"top", "0"}}, "top", "write a whole number from 1 to 1000"},
        {{{"r_min", "1M"}, {"r_max", "1k"}}, "r_min", ""},
        {{{"temperature_min", "50"}, {"temperature_max", "20"}},
         "temperature_min",
         "above the highest temperature"},
        {{{"battery", "0"}}, "battery", "zero or less"},
        {{{"r_parts", {{"name", "drawer"}, {"text", "1k\nfour\n"}}}}, "r_parts", "line 2: "},
        {{{"c_parts", {{"name", "big"}, {"text", std::string(2 << 20, '1')}}}}, "c_parts", "1 MiB"},
        {{{"mode", "monostable"}, {"pulse", "-1s"}}, "pulse", ""},
        {{{"diode", true}, {"diode_drop", "0"}}, "diode_drop", "zero"},
    };
    for (const auto& [entries, field, message] : cases) {
        // The remaining entries come from Query, so the refusal can be traced to the ones given
        // here.
        const Json answer = Compute(Query(entries));
        ASSERT_TRUE(answer.contains("errors")) << entries;
        ASSERT_FALSE(answer["errors"].empty()) << entries;
        // Only the first error is compared; further ones are allowed.
        const Json& first = answer["errors"][0];
        EXPECT_EQ(first["field"].get<std::string>(), field) << entries;
        EXPECT_NE(first["message"].get<std::string>().find(message), std::string::npos)
            << first["message"];
        EXPECT_EQ(web::Csv(), "") << "a refused query leaves no results";
    }
}

// What is no query at all is refused in one sentence, never thrown.
TEST(Page_engine, RefusesWhatIsNoQuery) {
    // Some of these are broken JSON, such as the unclosed object; others, such as the array and
    // the bare string, parse but are not objects. The last is 4 MiB of spaces.
    const std::vector<std::string> texts{
        "", "[]", "nul", "{\"frequency\": ", "\"text\"", std::string(4 << 20, ' ')};
    for (const auto& text : texts) {
        // Calls the engine directly, because the Compute helper could send only well-formed JSON.
        const Json answer = Json::parse(web::Compute(text));
        EXPECT_TRUE(answer.contains("failure")) << text.substr(0, 20);
    }
    // Members of the wrong kind anywhere are no entry, never a throw (the page's build has no
    // exceptions to catch one).
    const Json strange = Compute(Query({{"mode", 5},
                                        {"analyse", "yes"},
                                        {"diode", "true"},
                                        {"r_parts", {{"name", 7}, {"text", {"1k"}}}},
                                        {"c_parts", "100n"}}));
    ASSERT_TRUE(strange.contains("errors")) << strange.dump();
    // The wrongly typed mode, analyse and diode must not produce an error ahead of this one.
    EXPECT_EQ(strange["errors"][0]["field"], "r_parts")
        << "a list given as no text holds no values";
    // Entries of the wrong kind count as not given.
    const Json answer = Compute(Query({{"frequency", 1000}, {"duty", nullptr}, {"top", true}}));
    ASSERT_TRUE(answer.contains("errors"));
    EXPECT_EQ(answer["errors"][0]["field"], "frequency");
}

TEST(Page_engine, GivesEachRowsDetailsAndDiagram) {
    const Json answer = Compute(Query({{"frequency", "1k"}, {"duty", "60"}, {"top", "3"}}));
    // Must be an ASSERT, since the loop indexes rows 0 to 2.
    ASSERT_EQ(answer["rows"].size(), 3u);
    EXPECT_EQ(answer["columns"][0], "R1");
    for (int row = 0; row < 3; ++row) {
        const Json selected = Json::parse(web::Selected(row));
        const std::string first_line = selected["details"][0];
        // The label is padded to four characters, so the value is expected at offset 4 below.
        EXPECT_EQ(first_line.substr(0, 4), "R1  ");
        // The details join number and unit with a no-break space, the table with a space.
        std::string r1 = answer["rows"][row][0]["text"];
        // For a text beginning "10 " the space is at index 2. The no-break space takes two bytes
        // in UTF-8, and the search below compares bytes. Without a space in the text, replace
        // would throw.
        r1.replace(r1.find(' '), 1, "\u00A0");
        EXPECT_EQ(first_line.find(r1), 4u) << first_line;
        EXPECT_NE(selected["svg"].get<std::string>().find("<svg"), std::string::npos);
    }
    // With three rows the valid indexes are 0 to 2; 3 and -1 lie just outside and must give empty
    // details instead of failing.
    EXPECT_TRUE(Json::parse(web::Selected(3))["details"].empty());
    EXPECT_TRUE(Json::parse(web::Selected(-1))["details"].empty());
    // 13 is the length of the expected opening; the rest of the summary is left unchecked.
    EXPECT_EQ(answer["summary"].get<std::string>().substr(0, 13), "Best of 3: R1");
}

} // namespace
