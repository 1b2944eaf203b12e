/*
 * Builds the one table that describes each entry of a request: its names, help, grouping, reader
 * and starting text. Made_table assembles the rows from the constants in defaults.h and the lists
 * of series, chips and capacitor kinds, so help texts follow those when they change. Entry_table
 * builds it at the first call, checks that the rows stand in the order of Entry, and keeps it for
 * the rest of the program. Entry_info relies on that order to index directly, while Entry_keyed
 * searches by the stable key. The remaining functions prepare a row's help and label for display.
 */
#include "request/entries.h"

#include "capacitors/capacitor_kind.h"
#include "chips/chip.h"
#include "request/defaults.h"
#include "request/request.h"
#include "values/number_text.h"

#include <cstdlib>
#include <vector>

namespace design {
namespace {

// Fixing the quantity as a template argument gives each one a plain function of the text alone,
// which is the shape Entry_spec::read needs. A lambda capturing the quantity would not convert to
// that function pointer.
template <Quantity quantity> Value_reading Read(std::string_view text) {
    return Read_value(text, quantity);
}

// Takes a span so that the resistor and capacitor arrays, which differ in length, share one
// function. An empty span gives an empty string.
std::string Series_names(std::span<const Series> series) {
    std::string names;
    for (const Series s : series)
        names.append(names.empty() ? "" : ", ").append(Series_name(s));
    return names;
}

// "E6 20, E12 10, ..."
std::string Series_tolerances() {
    std::string text;
    // Walks the list the resistor series help uses, so a series added there shows its tolerance in
    // the help as well.
    for (const Series s : Resistor_series)
        text.append(text.empty() ? "" : ", ")
            .append(Series_name(s))
            .append(" ")
            .append(Plain_number(Series_tolerance(s)));
    return text;
}

// Rows are filled by position, in the order of the members of Entry_spec. The three flags in the
// middle are astable, monostable and optional, and swapping two of them would still compile. The
// names, labels and option texts are views of string literals, which last as long as the program;
// text put together at run time belongs in the std::string members help, default_text and
// first_value.
std::vector<Entry_spec> Made_table() {
    using enum Entry;
    using enum Entry_group;
    using enum Entry_kind;
    // Writes a numeric default the way the program formats values, so the help and the form's
    // first value come from the same constant.
    const auto value = [](double v, Quantity q) {
        return Format_value(v, q);
    };
    // Shared by the help of both parts lists, each of which adds its own ending.
    const std::string parts_file = "a text file, one value a line";
    // The last two texts of a row differ in purpose: default_text is what applies when the entry
    // is missing, first_value is what a form shows at the start. Frequency has no default, only
    // the example "1k", while Vcc_tolerance has a default but starts empty. The reader is null for
    // the lists of names and for parts files, so code that calls it must look at the kind first.
    // Top is of kind Count and does have a reader, Read_top.
    std::vector<Entry_spec> table{
        {Frequency, "frequency", "--frequency", "F", "Fre&quency",
         "The frequency to find parts for.", Target, Value, true, false, false,
         Read<Quantity::Frequency>, "", "1k"},
        {Duty, "duty", "--duty", "P", "&Duty cycle, %",
         "The duty cycle to find parts for, in percent: the share of each period the output is "
         "high. Any when not given.",
         Target, Value, true, false, true, Read<Quantity::Percent>, "", "60"},
        {Pulse, "pulse", "--pulse", "T", "&Pulse length", "The pulse length to find parts for.",
         Target, Value, false, true, false, Read<Quantity::Time>, "", "10ms"},
        {R1, "r1", "--r1", "R", "R&1", "R1, to analyse these parts.", Analysis, Value, true, true,
         false, Read<Quantity::Resistance>, "", "10k"},
        {R2, "r2", "--r2", "R", "&R2", "R2, to analyse these parts.", Analysis, Value, true, false,
         false, Read<Quantity::Resistance>, "", "4k7"},
        {C, "c", "--c", "C", "&C", "C, to analyse these parts.", Analysis, Value, true, true, false,
         Read<Quantity::Capacitance>, "", "100n"},
        {R_series, "r_series", "--r-series", "E", "&Resistor series",
         "The series the resistors come from: " + Series_names(Resistor_series) + ".", Choice,
         Series_list, true, true, false, nullptr,
         std::string(Series_name(Resistor_defaults.series)),
         std::string(Series_name(Resistor_defaults.series))},
        {R_min, "r_min", "--r-min", "R", "Least resistor", "The least resistor to use.", Choice,
         Value, true, true, false, Read<Quantity::Resistance>,
         value(Resistor_defaults.low, Quantity::Resistance),
         value(Resistor_defaults.low, Quantity::Resistance)},
        {R_max, "r_max", "--r-max", "R", "Largest resistor", "The largest resistor to use.", Choice,
         Value, true, true, false, Read<Quantity::Resistance>,
         value(Resistor_defaults.high, Quantity::Resistance),
         value(Resistor_defaults.high, Quantity::Resistance)},
        {R_on_hand, "r_parts", "--r-values", "FILE", "Resistors &on hand",
         "Resistors on hand, in place of a series and range: " + parts_file + ".", Choice,
         Parts_file, true, true, true, nullptr, "", ""},
        {C_series, "c_series", "--c-series", "E", "Capacitor &series",
         "The series the capacitors come from: " + Series_names(Capacitor_series) + ".", Choice,
         Series_list, true, true, false, nullptr,
         std::string(Series_name(Capacitor_defaults.series)),
         std::string(Series_name(Capacitor_defaults.series))},
        {C_min, "c_min", "--c-min", "C", "Least capacitor", "The least capacitor to use.", Choice,
         Value, true, true, false, Read<Quantity::Capacitance>,
         value(Capacitor_defaults.low, Quantity::Capacitance),
         value(Capacitor_defaults.low, Quantity::Capacitance)},
        {C_max, "c_max", "--c-max", "C", "Largest capacitor", "The largest capacitor to use.",
         Choice, Value, true, true, false, Read<Quantity::Capacitance>,
         value(Capacitor_defaults.high, Quantity::Capacitance),
         value(Capacitor_defaults.high, Quantity::Capacitance)},
        {C_on_hand, "c_parts", "--c-values", "FILE", "&Capacitors on hand",
         "Capacitors on hand, in place of a series and range: " + parts_file +
             ", which may go on to name the part's kind and rating (10u electrolytic 16V).",
         Choice, Parts_file, true, true, true, nullptr, "", ""},
        {Top, "top", "--top", "N", "Res&ults",
         "How many results to show, 1 to " + std::to_string(Most_top) + ".", Choice, Count, true,
         true, false, Read_top, std::to_string(Default_top), std::to_string(Default_top)},
        {R_tolerance, "r_tolerance", "--r-tolerance", "P", "Res&istor tolerance, %",
         "How far each resistor may be off its value, in percent. Default: the series' own (" +
             Series_tolerances() + "), " + Plain_number(Default_resistor_tolerance) +
             " for parts on hand and analysed parts.",
         Tolerances, Value, true, true, true, Read<Quantity::Percent>, "", ""},
        {C_tolerance, "c_tolerance", "--c-tolerance", "P", "Capacitor to&lerance, %",
         "How far each capacitor may be off its value, in percent, below and above; without it, "
         "its kind's own (the ideal capacitor's " +
             Plain_number(Default_capacitor_tolerance) + ").",
         Tolerances, Value, true, true, true, Read<Quantity::Percent>, "its kind's own", ""},
        {C_kind, "c_kind", "--c-kind", "KIND", "Capacitor &kind",
         "The capacitors' kind, whose tolerance, drift over the temperatures and leakage enter "
         "every result: " +
             std::string(Auto_kind_key) + " (" + std::string(Usual_kind_rule) + ") or " +
             Capacitor_kind_keys() + ". The ideal chip takes the ideal capacitor unless told.",
         Tolerances, Capacitor_list, true, true, false, nullptr, std::string(Auto_kind_key),
         std::string(Auto_kind_key)},
        {C_voltage, "c_voltage", "--c-voltage", "V", "Capacitor rating, V",
         "The capacitors' rated voltage, at or above the supply: an electrolytic's leakage grows "
         "with it. Without it, the least usual rating at or above the supply (" +
             value(Least_rating(Default_vcc), Quantity::Voltage) + " at " +
             value(Default_vcc, Quantity::Voltage) + ").",
         Tolerances, Value, true, true, true, Read<Quantity::Voltage>, "", ""},
        {Chip, "chip", "--chip", "NAME", "&555 chip",
         "The timer chip, in any case: " + Chip_names() +
             ". Its data sheet's figures enter every result; ideal gives the textbook formulas.",
         Board, Chip_list, true, true, false, nullptr, std::string(Default_chip().name),
         std::string(Default_chip().name)},
        {Vcc, "vcc", "--vcc", "V", "Supply, &V", "The supply voltage.", Board, Value, true, true,
         false, Read<Quantity::Voltage>, value(Default_vcc, Quantity::Voltage),
         Plain_number(Default_vcc)},
        {Vcc_tolerance, "vcc_tolerance", "--vcc-tolerance", "P", "Suppl&y tolerance, %",
         "How far the supply may stray, in percent.", Board, Value, true, true, true,
         Read_supply_tolerance, Plain_number(Default_supply_tolerance), ""},
        {Diode_drop, "diode_drop", "--diode-drop", "V", "Diode dro&p, V",
         "The forward drop of the diode across R2, in the circuit with the diode.", Board, Value,
         true, false, false, Read<Quantity::Voltage>, Plain_number(Default_diode_drop) + " V",
         Plain_number(Default_diode_drop)},
        {Temperature_min, "temperature_min", "--temp-min", "C", "Lo&west, \u00B0C",
         "The lowest temperature the timer will see, in \u00B0C.", Board, Value, true, true, false,
         Read_temperature, Plain_number(Default_temperature), Plain_number(Default_temperature)},
        {Temperature_max, "temperature_max", "--temp-max", "C", "Hi&ghest, \u00B0C",
         "The highest temperature the timer will see, in \u00B0C.", Board, Value, true, true, false,
         Read_temperature, Plain_number(Default_temperature), Plain_number(Default_temperature)},
        {Battery, "battery", "--battery", "MAH", "&Battery, mAh",
         "The battery's capacity in mAh, for its life.", Board, Value, true, true, true,
         Read_capacity, "", ""},
    };
    return table;
}

} // namespace

// The static is initialised once, even when several threads make the first call, and is const from
// then on, so spans and references into it stay valid while the program runs. Nothing that
// Made_table calls may come back to this function, because entering the initialisation of a static
// again from within it is undefined.
std::span<const Entry_spec> Entry_table() {
    static const std::vector<Entry_spec> table = [] {
        auto made = Made_table();
        // The table is indexed by Entry: a row out of place would give every face the wrong one.
        for (std::size_t i = 0; i < made.size(); ++i)
            if (static_cast<std::size_t>(made[i].entry) != i)
                std::abort();
        // The loop above cannot notice rows missing at the end, so the number is checked too.
        // Entry_count is derived from Battery, which makes 26: a new enumerator has to go before
        // Battery, or Entry_count must be derived from the new last one. Exchanging the rows of R1
        // and R2 is caught by the loop instead, as row 3 would then hold entry 4.
        if (made.size() != Entry_count)
            std::abort();
        return made;
    }();
    return table;
}

// Indexes without a search or a range check, so the argument must be one of the named enumerators.
// The reference points into the shared table and need not be copied.
const Entry_spec& Entry_info(Entry entry) {
    return Entry_table()[static_cast<std::size_t>(entry)];
}

// The key must match exactly, including case: "r_min" is found, "R_min" and "--r-min" are not.
// Read_design uses the empty result to list a key as unknown and carry on.
std::optional<Entry> Entry_keyed(std::string_view key) {
    for (const auto& spec : Entry_table())
        if (spec.key == key)
            return spec.entry;
    return std::nullopt;
}

// An empty default_text means that there is nothing to announce, so the help is returned
// unchanged. The help has to end with its own full stop, since the default is added as a separate
// sentence.
std::string Help_with_default(const Entry_spec& spec) {
    return spec.default_text.empty() ? spec.help
                                     : spec.help + " Default: " + spec.default_text + ".";
}

std::string Plain_label(std::string_view label) {
    std::string plain;
    // A single & is skipped, so "Fre&quency" gives "Frequency". For a pair, the comma expression
    // moves i to the second &, which is then added, so "A&&B" gives "A&B". The length test comes
    // before the look at the next character, and an & at the very end is dropped.
    for (std::size_t i = 0; i < label.size(); ++i)
        if (label[i] != '&' || (i + 1 < label.size() && label[i + 1] == '&' && (++i, true)))
            plain += label[i];
    return plain;
}

} // namespace design
