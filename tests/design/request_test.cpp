/*
 * Checks how a set of typed entries becomes either a complete request or a list of errors, each
 * tied to the entry it concerns. Every test fills the entries as text, reads them, and looks at
 * the resulting job, tolerances and timing model or at the exact wording of the errors. Entries
 * left unset take defaults, and several tests change one entry and read again to see what depends
 * on it. The capacitor tests follow kind and rating from the request, or from notes on parts at
 * hand, into the model that the search uses.
 */
#include "request/request.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace {

using design::Entry;

// An empty list means the entries were read without fault, so callers can compare the result
// directly.
std::vector<design::Entry_error> Errors(const design::Request_entries& entries) {
    const auto reading = design::Read_request(entries);
    if (const auto* errors = std::get_if<std::vector<design::Entry_error>>(&reading))
        return *errors;
    return {};
}

TEST(Read_request, FillsTheDefaultsEveryFaceShares) {
    design::Request_entries entries;
    entries[design::Entry::Frequency] = "1k";
    // If the entries were refused, std::get throws and the test fails there, so no separate check
    // is needed.
    const auto request = std::get<design::Request>(design::Read_request(entries));
    const auto& search = std::get<design::Search>(request.job);
    EXPECT_EQ(search.frequency, 1000);
    EXPECT_EQ(search.top, 10);
    // E24 from 1 kΩ to 1 MΩ: three decades of 24 values and the last one.
    EXPECT_EQ(search.resistors.values.size(), 3u * 24 + 1);
    EXPECT_EQ(search.resistors.values.front(), 1e3);
    EXPECT_EQ(search.resistors.values.back(), 1e6);
    EXPECT_EQ(search.resistors.description, "E24, 1 k\u03A9 to 1 M\u03A9");
    EXPECT_EQ(search.capacitors.description, "E6, 1 nF to 100 \u00B5F");
    EXPECT_EQ(request.tolerances.resistor, 5);             // E24's own
    EXPECT_EQ(request.tolerances.capacitor, std::nullopt); // each capacitor's kind's own
    // A real chip's capacitors are each value's usual kind, rated at the least usual rating at
    // or above the supply; the ideal chip keeps the ideal capacitor.
    const auto& capacitors = request.conditions.model.Capacitors();
    EXPECT_TRUE(capacitors.Automatic());
    // With no supply given the circuit runs on 5 V, and 6.3 V is the first usual rating that
    // covers it.
    EXPECT_EQ(capacitors.rated_voltage, 6.3);
    // The values sit on either side of each change of kind, one E6 step apart: 10 nF is still C0G
    // and 15 nF is polyester, 1 µF is still polyester and 1.5 µF is electrolytic.
    EXPECT_EQ(capacitors.Kind_of(4.7e-9).key, "c0g");
    EXPECT_EQ(capacitors.Kind_of(10e-9).key, "c0g");
    EXPECT_EQ(capacitors.Kind_of(15e-9).key, "polyester");
    EXPECT_EQ(capacitors.Kind_of(1e-6).key, "polyester");
    EXPECT_EQ(capacitors.Kind_of(1.5e-6).key, "electrolytic");
    entries[design::Entry::Chip] = "ideal";
    EXPECT_TRUE(std::get<design::Request>(design::Read_request(entries))
                    .conditions.model.Capacitors()
                    .Ideal());
    // Unset again, so that the reads below go back to the default chip.
    entries[design::Entry::Chip].reset();

    entries[design::Entry::R_series] = "E96";
    entries.r_on_hand.reset();
    EXPECT_EQ(std::get<design::Request>(design::Read_request(entries)).tolerances.resistor, 1);
    // Parts on hand replace the series. With no series to take a tolerance from, the resistors get
    // 5 %, and the description names the list instead of a range.
    entries.r_on_hand = design::Parts_on_hand{"drawer.txt", {1e3, 2e3}};
    entries[design::Entry::R_series].reset();
    const auto on_hand = std::get<design::Request>(design::Read_request(entries));
    EXPECT_EQ(on_hand.tolerances.resistor, 5);
    EXPECT_EQ(std::get<design::Search>(on_hand.job).resistors.description, "on hand in drawer.txt");
}

TEST(Read_request, NamesEveryEntryAtFault) {
    // Six separate faults in one request: reading goes on after the first, so a user sees them
    // together. The backwards resistor range is one error, placed on R_min, with none on R_max.
    design::Request_entries entries;
    entries[design::Entry::Frequency] = "1,5k";
    entries[design::Entry::Duty] = "40";
    entries[design::Entry::R_min] = "1M";
    entries[design::Entry::R_max] = "1k";
    entries[design::Entry::C_series] = "E96";
    entries[design::Entry::Top] = " 0";
    entries[design::Entry::C_tolerance] = "abc";
    const auto errors = Errors(entries);
    const std::vector<std::pair<Entry, std::string>> expected{
        {Entry::Frequency, "unexpected ',' at character 2: write 1.5k"},
        {Entry::Duty, "the standard circuit's duty cycle is always above 50 %: use the circuit "
                      "with a diode across R2, which reaches 50 % and below"},
        {Entry::R_min,
         "the resistors from 1 M\u03A9 to 1 k\u03A9 run backwards: the least must not "
         "be above the largest"},
        {Entry::C_series, "unknown series: write E3, E6, E12 or E24"},
        {Entry::Top, "write a whole number from 1 to 1000"},
        {Entry::C_tolerance, "unexpected 'a' at character 1: write a percentage such as 60 or 60%"},
    };
    // Must hold before the loop, which uses one index for both lists.
    ASSERT_EQ(errors.size(), expected.size());
    for (std::size_t i = 0; i < errors.size(); ++i) {
        EXPECT_EQ(errors[i].entry, expected[i].first) << i;
        EXPECT_EQ(errors[i].message, expected[i].second) << i;
    }

    // The diode circuit reaches 40 %; an empty range says so on its upper end.
    entries = {};
    // Starts from cleared entries, so the only fault left is the range: E6 has 4.7k and 6.8k with
    // nothing from 5k to 6k. The 40 % duty cycle refused above passes now that the diode is set.
    entries[design::Entry::Frequency] = "1k";
    entries[design::Entry::Duty] = "40";
    entries.diode = true;
    entries[design::Entry::R_series] = "E6";
    entries[design::Entry::R_min] = "5k";
    entries[design::Entry::R_max] = "6k";
    const auto range = Errors(entries);
    ASSERT_EQ(range.size(), 1u);
    EXPECT_EQ(range[0].entry, Entry::R_max);
    EXPECT_EQ(range[0].message,
              "5 k\u03A9 to 6 k\u03A9 holds no E6 value: widen the range or choose a finer series");
}

TEST(Read_request, AnalysesTheGivenPartsWithTheirTolerances) {
    design::Request_entries entries;
    // Analysing a single pulse needs just the resistor and the capacitor; no frequency or pulse
    // length is given.
    entries.mode = design::Mode::Monostable;
    entries.analyse = true;
    entries[design::Entry::R1] = "91k";
    entries[design::Entry::C] = "100n";
    entries[design::Entry::R_tolerance] = "1";
    const auto request = std::get<design::Request>(design::Read_request(entries));
    EXPECT_EQ(std::get<design::Analysis>(request.job).r1, 91e3);
    EXPECT_EQ(request.tolerances.resistor, 1);
    EXPECT_EQ(request.tolerances.capacitor, std::nullopt);

    // The same request without its capacitor: a part that analysis needs has no default, so
    // leaving it out is an error on that entry.
    entries[design::Entry::C].reset();
    const auto missing = Errors(entries);
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0].entry, Entry::C);
    EXPECT_EQ(missing[0].message, "empty: write a capacitance such as 100n or 0.1uF");
}

} // namespace

namespace {

// A chip is named as its data sheet or its maker names it, in any case.
TEST(Read_request, TakesAChipByEveryNameItIsSoldUnder) {
    // The second name is the chip the model must end up with, so sa555 and LM555 both lead to
    // NE555. Null marks a name that must be refused, such as LM5555 with a digit too many.
    const std::pair<const char*, const char*> names[] = {
        {"NE555", "NE555"},   {"sa555", "NE555"},  {"LM555", "NE555"}, {"lm555", "NE555"},
        {"tlc555", "TLC555"}, {"LM5555", nullptr}, {"555", nullptr},   {"", nullptr}};
    for (const auto& [typed, chip] : names) {
        design::Request_entries entries;
        entries[design::Entry::Frequency] = "1k";
        entries[design::Entry::Chip] = typed;
        const auto reading = design::Read_request(entries);
        if (chip)
            EXPECT_EQ(std::get<design::Request>(reading).conditions.model.Chip_used().name, chip)
                << typed;
        else
            EXPECT_TRUE(std::holds_alternative<std::vector<design::Entry_error>>(reading)) << typed;
    }
}

// The capacitors' kind and rating: each refusal says what would do.
TEST(Read_request, ReadsTheCapacitorsKindAndRating) {
    using design::Entry;
    // Starts each case from a request that is valid but for what is given, so the first error is
    // the one under test. An accepted request returns an empty message, which is how the table
    // marks the cases that must pass.
    const auto refused = [](std::vector<std::pair<Entry, std::string>> given) {
        design::Request_entries entries;
        entries[Entry::Frequency] = "1k";
        for (const auto& [entry, text] : given)
            entries[entry] = text;
        const auto errors = Errors(entries);
        return errors.empty() ? std::string() : errors.front().message;
    };
    // The suggested rating is the least usual one that covers the supply: 6.3 V for 5 V, 16 V for
    // 12 V. The C0G case fails because its range, raised to start at 1 µF, lies wholly above the
    // 100 nF where that kind ends. Kinds are taken in any case, with spaces around them, and NP0
    // is accepted as well.
    const struct {
        std::vector<std::pair<Entry, std::string>> given;
        std::string message;
    } cases[] = {
        {{{Entry::C_kind, "ceramic"}},
         "unknown kind: write auto, c0g, polyester, polypropylene, x7r, x5r, y5v, electrolytic, "
         "tantalum or ideal"},
        {{{Entry::C_voltage, "4V"}}, "below the 5 V supply: choose a rating of 6.3 V or more"},
        {{{Entry::Vcc, "12"}, {Entry::C_voltage, "10"}},
         "below the 12 V supply: choose a rating of 16 V or more"},
        {{{Entry::C_voltage, "0"}}, "zero: write a voltage above zero"},
        {{{Entry::C_voltage, "-16V"}}, "negative: write a voltage above zero"},
        {{{Entry::C_kind, "C0G"}, {Entry::C_min, "1u"}},
         "C0G ceramic capacitors are made from 1 pF to 100 nF, none of E6, 1 \u00B5F to 100 "
         "\u00B5F: "
         "choose another kind or range"},
        {{{Entry::C_kind, "NP0"}}, ""},
        {{{Entry::C_kind, " electrolytic "}, {Entry::C_voltage, "16"}}, ""},
        {{{Entry::Chip, "ideal"}, {Entry::Vcc, "100"}}, ""}, // the ideal capacitor has no rating
    };
    for (const auto& c : cases)
        EXPECT_EQ(refused(c.given), c.message) << (c.given.empty() ? "" : c.given[0].second);

    // A kind keeps the values it is made in, and says so.
    design::Request_entries entries;
    entries[Entry::Frequency] = "1k";
    entries[Entry::C_kind] = "electrolytic";
    const auto request = std::get<design::Request>(design::Read_request(entries));
    const auto& capacitors = std::get<design::Search>(request.job).capacitors;
    // The default range starts at 1 nF, but the electrolytic values start at 100 nF, so the lower
    // part is dropped without an error. The description still gives the range as asked, with the
    // kind added.
    EXPECT_EQ(capacitors.values.front(), 100e-9);
    EXPECT_EQ(capacitors.values.back(), 100e-6);
    EXPECT_EQ(capacitors.description, "E6, 1 nF to 100 \u00B5F, aluminium electrolytic");
}

// Capacitors on hand that name their kind and rating keep them in the search's model, whatever
// the request's kind; the rest take the request's. A part rated below the supply is refused.
TEST(Read_request, CapacitorsOnHandKeepTheKindsTheyName) {
    const auto* tantalum = design::Capacitor_kind_named("tantalum");
    design::Request_entries entries;
    entries.mode = design::Mode::Monostable;
    entries[Entry::Pulse] = "1s";
    entries[Entry::Vcc] = "9";
    entries[Entry::C_kind] = "polyester";
    // Two values on hand but a note for only one: 22 µF is a 25 V tantalum, while 1 µF says
    // nothing and so falls to the polyester asked for above.
    entries.c_on_hand = design::Parts_on_hand{"drawer.txt", {1e-6, 22e-6}, {{22e-6, tantalum, 25}}};
    const auto request = std::get<design::Request>(design::Read_request(entries));
    const auto& capacitors = request.conditions.model.Capacitors();
    EXPECT_EQ(capacitors.Kind_of(22e-6).key, "tantalum");
    EXPECT_EQ(capacitors.Rating_of(22e-6), 25);
    EXPECT_EQ(capacitors.Kind_of(1e-6).key, "polyester");
    EXPECT_EQ(capacitors.Rating_of(1e-6), 10); // the least usual rating at or above 9 V

    // Replaces the note and leaves the values as they are. 6.3 V is below the 9 V supply, so the
    // error falls on the list of parts on hand, not on the rating entry, which was never filled
    // in.
    entries.c_on_hand->notes = {{22e-6, tantalum, 6.3}};
    const auto errors = Errors(entries);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].entry, Entry::C_on_hand);
    EXPECT_EQ(errors[0].message,
              "22 \u00B5F rated 6.3 V is below the 9 V supply: choose a part rated 10 V or more");
}

} // namespace
