/*
 * Turns the text entries of a form into a Request, or into refusals with at most one for an entry.
 * Read_request passes one Reader through the helpers for parts, tolerances and conditions; a
 * refusal is recorded there and reading goes on where it can, so that one pass can find several
 * faults. An empty optional from Parts, Read_capacitors or Made_in_kind means that a refusal is on
 * record, so Good or the optional must be tested before the value is used. The range of the
 * capacitors' kind is checked last, because the kind is known only once the conditions are read.
 */
#include "request/request.h"

#include "values/engineering_value.h"
#include "values/number_text.h"
#include "values/printable_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>

namespace design {
namespace {

// Collects the refusals of one reading, so that a form can mark every entry at fault at once.
class Reader {
public:
    explicit Reader(const Request_entries& entries) : entries_(entries) {}

    // An entry read by its reader; a missing one is read as an empty one, which says what to
    // write.
    std::optional<double> Value(Entry entry) {
        const auto reading = Entry_info(entry).read(entries_[entry].value_or(""));
        if (const auto* error = std::get_if<Value_error>(&reading)) {
            Refuse(entry, error->message);
            return std::nullopt;
        }
        return std::get<double>(reading);
    }
    // The default is for an entry left out, not for one that is wrong: that one is refused and
    // gives nothing. So an empty result here means that a refusal is on record.
    std::optional<double> Value_or(Entry entry, double otherwise) {
        return Given(entry) ? Value(entry) : otherwise;
    }
    bool Given(Entry entry) const { return entries_[entry].has_value(); }
    const std::optional<std::string>& Text(Entry entry) const { return entries_[entry]; }
    const Request_entries& Entries() const { return entries_; }

    void Refuse(Entry entry, std::string message) {
        if (std::none_of(errors_.begin(), errors_.end(),
                         [&](const Entry_error& e) { return e.entry == entry; }))
            errors_.push_back({entry, std::move(message)});
    }
    bool Refused(Entry entry) const {
        return std::any_of(errors_.begin(), errors_.end(),
                           [&](const Entry_error& e) { return e.entry == entry; });
    }
    std::vector<Entry_error> Errors() && { return std::move(errors_); }
    bool Good() const { return errors_.empty(); }

private:
    const Request_entries& entries_;
    std::vector<Entry_error> errors_;
};

std::string Series_list(std::span<const Series> allowed) {
    std::string names;
    for (std::size_t i = 0; i < allowed.size(); ++i)
        names.append(i == 0                    ? ""
                     : i + 1 == allowed.size() ? " or "
                                               : ", ")
            .append(Series_name(allowed[i]));
    return names;
}

// What differs between resistors and capacitors, so that Parts serves both. The calls fill it by
// position, and the three entries share a type: swapping two of them would still compile.
struct Part_entries {
    Entry series, low, high;
    const std::optional<Parts_on_hand>& on_hand;
    Quantity quantity;
    std::span<const Series> allowed;
    Part_defaults defaults;
    std::string_view noun; // "resistor", "capacitor"
};

// The parts to choose from, and the tolerance their series implies.
struct Offered_parts {
    Part_choice choice;
    double tolerance = 0; // percent
};

// The parts a request offers, or nothing when an entry is refused.
std::optional<Offered_parts> Parts(Reader& reader, const Part_entries& p) {
    // Parts on hand have no series or range, so those entries are not read and cannot be refused.
    // They have no series tolerance either and take the default; Read_request uses this tolerance
    // for the resistors only.
    if (p.on_hand)
        return Offered_parts{{p.on_hand->values, On_hand_description(p.on_hand->name)},
                             Default_resistor_tolerance};
    Series series = p.defaults.series;
    if (const auto& series_text = reader.Text(p.series)) {
        const auto named = Series_named(*series_text);
        if (!named || std::find(p.allowed.begin(), p.allowed.end(), *named) == p.allowed.end())
            reader.Refuse(p.series, "unknown series: write " + Series_list(p.allowed));
        else
            series = *named;
    }
    const auto low = reader.Value_or(p.low, p.defaults.low);
    const auto high = reader.Value_or(p.high, p.defaults.high);
    // A refused series has left the default in its place, which must not be searched instead.
    if (!low || !high || reader.Refused(p.series))
        return std::nullopt;
    if (*low > *high) {
        // Both ends named: either may be the one that was mistyped. The refusal goes beside the
        // end that was given, the least when both were.
        reader.Refuse(reader.Given(p.high) && !reader.Given(p.low) ? p.high : p.low,
                      "the " + std::string(p.noun) + "s from " + Format_value(*low, p.quantity) +
                          " to " + Format_value(*high, p.quantity) +
                          " run backwards: the least must not be above the largest");
        return std::nullopt;
    }
    auto values = Series_values(series, *low, *high);
    // In E6, 11 to 14 ohms holds nothing, as the series steps from 10 to 15.
    if (values.empty()) {
        reader.Refuse(p.high, Format_value(*low, p.quantity) + " to " +
                                  Format_value(*high, p.quantity) + " holds no " +
                                  std::string(Series_name(series)) +
                                  " value: widen the range or choose a finer series");
        return std::nullopt;
    }
    std::string description = std::string(Series_name(series)) + ", " +
                              Format_value(*low, p.quantity) + " to " +
                              Format_value(*high, p.quantity);
    return Offered_parts{{std::move(values), std::move(description)}, Series_tolerance(series)};
}

// The tolerances given, or the defaults: the resistors' from their series where they have one,
// the capacitors' from their kind.
Tolerances Read_tolerances(Reader& reader, double resistor_default) {
    const auto resistor = reader.Value_or(Entry::R_tolerance, resistor_default);
    std::optional<double> capacitor;
    if (reader.Given(Entry::C_tolerance))
        capacitor = reader.Value(Entry::C_tolerance);
    return {resistor.value_or(0), capacitor}; // refused ones are never used
}

// The capacitors' kind and rating. The ideal chip keeps the ideal capacitor unless told, so that
// its textbook figures stay as they always were; a rating below the supply is refused.
std::optional<Capacitor_choice> Read_capacitors(Reader& reader, const Chip* chip,
                                                std::optional<double> vcc) {
    Capacitor_choice choice;
    // A null kind means the automatic one, where Kind_of answers for each value. With an unknown
    // chip the kind starts as null too, but the refusal of that chip keeps the result from being
    // used.
    choice.kind = chip && chip->ideal ? &Ideal_capacitor() : nullptr;
    if (const auto& text = reader.Text(Entry::C_kind)) {
        const std::string_view name = Trimmed(*text);
        if (name == Auto_kind_key) {
            choice.kind = nullptr;
        } else if (const Capacitor_kind* kind = Capacitor_kind_named(name)) {
            choice.kind = kind;
        } else {
            reader.Refuse(Entry::C_kind, "unknown kind: write " + std::string(Auto_kind_key) +
                                             ", " + Capacitor_kind_keys());
            return std::nullopt;
        }
    }
    // The supply has been refused already, and both the default rating and the tests below come
    // from it. The rating entry is then not read in this pass.
    if (!vcc)
        return std::nullopt;
    const auto rating = reader.Value_or(Entry::C_voltage, Least_rating(*vcc));
    if (!rating)
        return std::nullopt;
    // A rating equal to the supply passes: at 12 V, 10 V is refused and 12 V is not. An ideal
    // capacitor has no such limit, which is why the kind is settled first.
    if (*rating < *vcc && !choice.Ideal()) {
        reader.Refuse(Entry::C_voltage, "below the " + Format_value(*vcc, Quantity::Voltage) +
                                            " supply: choose a rating of " +
                                            Format_value(Least_rating(*vcc), Quantity::Voltage) +
                                            " or more");
        return std::nullopt;
    }
    choice.rated_voltage = *rating;
    // Parts on hand that name their own kind or rating, for a search.
    const auto& on_hand = reader.Entries().c_on_hand;
    if (on_hand && !reader.Entries().analyse) {
        // A note without a rating has zero there and passes. One without a kind is judged by the
        // kind chosen for its value, so "10u 10V" at 12 V is refused unless that kind is ideal.
        // The first part at fault ends the reading, as the entry keeps one refusal only.
        for (const Capacitor_note& note : on_hand->notes)
            if (note.rated_voltage > 0 && note.rated_voltage < *vcc &&
                !(note.kind ? *note.kind : choice.Kind_of(note.c)).ideal) {
                reader.Refuse(Entry::C_on_hand,
                              Format_value(note.c, Quantity::Capacitance) + " rated " +
                                  Format_value(note.rated_voltage, Quantity::Voltage) +
                                  " is below the " + Format_value(*vcc, Quantity::Voltage) +
                                  " supply: choose a part rated " +
                                  Format_value(Least_rating(*vcc), Quantity::Voltage) + " or more");
                return std::nullopt;
            }
        if (!on_hand->notes.empty())
            choice.notes = std::make_shared<const Capacitor_choice::Notes>(on_hand->notes);
    }
    return choice;
}

// The capacitors of a series and range that their kind is made in; an automatic kind is made in
// every value. Nothing when the kind is made in none of them.
std::optional<Part_choice> Made_in_kind(Reader& reader, Part_choice capacitors,
                                        const Capacitor_choice& choice) {
    if (!choice.kind || choice.kind->ideal)
        return capacitors;
    const Capacitor_kind& kind = *choice.kind;
    // The margin of one part in a thousand million keeps a value that differs from a limit only by
    // rounding. From a least value of 1 uF the bound becomes 0.999999999 uF, while steps between
    // series values are far larger.
    std::erase_if(capacitors.values, [&](double c) {
        return c < kind.least * (1 - 1e-9) || c > kind.most * (1 + 1e-9);
    });
    if (capacitors.values.empty()) {
        reader.Refuse(Entry::C_kind, std::string(kind.name) + " capacitors are made from " +
                                         Format_value(kind.least, Quantity::Capacitance) + " to " +
                                         Format_value(kind.most, Quantity::Capacitance) +
                                         ", none of " + capacitors.description +
                                         ": choose another kind or range");
        return std::nullopt;
    }
    capacitors.description += ", " + std::string(kind.name);
    return capacitors;
}

// A decimal number, signed, with an optional unit after it: temperatures may be zero or below,
// a battery's capacity is written in mAh. Nothing for a text that is no such number.
std::optional<double> Plain_value(std::string_view text,
                                  std::initializer_list<std::string_view> units) {
    std::string_view number = Trimmed(text);
    // At most one unit comes off, the first that fits, so a longer one must be listed before its
    // own ending: with "C" first, "25 °C" would keep a stray degree sign.
    for (const auto unit : units)
        if (number.size() > unit.size() && number.ends_with(unit)) {
            number = Trimmed(number.substr(0, number.size() - unit.size()));
            break;
        }
    if (!number.empty() && number.front() == '+')
        number.remove_prefix(1);
    const auto value = Read_number(number);
    // A NaN would slip through the callers' range tests, since comparisons with it are false.
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return value;
}

// Reads the chip, its supply and the conditions it runs in; the diode's drop only matters, and
// is only checked against the supply, in the diode circuit.
Conditions Read_conditions(Reader& reader, bool diode) {
    const Chip* chip = &Default_chip();
    if (const auto& name = reader.Text(Entry::Chip)) {
        chip = Chip_named(Trimmed(*name));
        if (!chip)
            reader.Refuse(Entry::Chip, "unknown chip: write " + Chip_names());
    }
    auto vcc = reader.Value_or(Entry::Vcc, Default_vcc);
    if (chip && vcc && (*vcc < chip->vcc_min || *vcc > chip->vcc_max)) {
        reader.Refuse(Entry::Vcc, "outside the " + std::string(chip->name) +
                                      "'s supply range: write " +
                                      Format_value(chip->vcc_min, Quantity::Voltage) + " to " +
                                      Format_value(chip->vcc_max, Quantity::Voltage));
        // Cleared so that the tests below do not refuse other entries over a supply already at
        // fault.
        vcc.reset();
    }
    const auto drop = reader.Value_or(Entry::Diode_drop, Default_diode_drop);
    // Through the diode the capacitor charges towards Vcc less the drop, which must lie above 2/3
    // Vcc, so the drop must be below a third of Vcc. At 2 V, a 0.7 V drop leaves 1.3 V, short of
    // 1.33 V. When the drop is the default, the refusal goes to Vcc.
    if (diode && vcc && drop && *drop >= *vcc / 3)
        reader.Refuse(reader.Given(Entry::Diode_drop) ? Entry::Diode_drop : Entry::Vcc,
                      "the capacitor never reaches 2/3 Vcc at this supply: raise Vcc or use a "
                      "diode with a smaller drop");
    const auto tolerance = reader.Value_or(Entry::Vcc_tolerance, Default_supply_tolerance);
    if (chip && vcc && tolerance && *tolerance > 0) {
        // Every supply the tolerance allows must be one the chip runs on.
        const double least = *vcc * (1 - *tolerance / 100), most = *vcc * (1 + *tolerance / 100);
        // A 15 V supply at 10 % reaches 16.5 V, so a chip made for up to 16 V refuses it here
        // although 15 V alone passed above.
        if (least < chip->vcc_min || most > chip->vcc_max)
            reader.Refuse(Entry::Vcc_tolerance,
                          "the supply would stray from " + Format_value(least, Quantity::Voltage) +
                              " to " + Format_value(most, Quantity::Voltage) + ", outside the " +
                              std::string(chip->name) + "'s supply range of " +
                              Format_value(chip->vcc_min, Quantity::Voltage) + " to " +
                              Format_value(chip->vcc_max, Quantity::Voltage) +
                              ": give a smaller tolerance");
    }
    const auto low = reader.Value_or(Entry::Temperature_min, Default_temperature);
    const auto high = reader.Value_or(Entry::Temperature_max, Default_temperature);
    // A missing end is Default_temperature, so a single end given on the wrong side of it is
    // refused as well.
    if (low && high && *low > *high)
        reader.Refuse(Entry::Temperature_min, "above the highest temperature, " +
                                                  Plain_number(*high) +
                                                  " \u00B0C: give the lower temperature here");
    const std::optional<double> battery =
        reader.Given(Entry::Battery) ? reader.Value(Entry::Battery) : std::nullopt;
    const auto capacitors = Read_capacitors(reader, chip, vcc);
    // Past this test the chip is known and the optionals dereferenced below hold values, as each
    // is empty only after a refusal. A refusal from before this call, such as one of R1, stops
    // here too, so the caller must ask Good before using the result.
    if (!reader.Good())
        return {};
    Conditions conditions;
    conditions.model = Timing_model(*chip, {*vcc, *drop}, *capacitors);
    conditions.vcc_tolerance = *tolerance;
    conditions.temperature_min = *low;
    conditions.temperature_max = *high;
    conditions.battery = battery;
    return conditions;
}

} // namespace

Value_reading Read_temperature(std::string_view text) {
    const auto value = Plain_value(text, {"\u00B0C", "C"});
    if (!value || *value < Least_temperature || *value > Most_temperature)
        return Value_error{0, "write a temperature from " + Plain_number(Least_temperature) +
                                  " to " + Plain_number(Most_temperature) + " \u00B0C"};
    return *value;
}

Value_reading Read_supply_tolerance(std::string_view text) {
    // Zero, written as "0" or "0 %", is answered here. A text that is no number gives an empty
    // optional, which does not equal 0.0, and goes on to Read_value.
    if (Plain_value(text, {"%"}) == 0.0)
        return 0.0;
    return Read_value(text, Quantity::Percent);
}

Value_reading Read_top(std::string_view text) {
    const std::string_view trimmed = Trimmed(text);
    int top = 0;
    const auto [at, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), top);
    // from_chars stops at the first character that does not belong to a whole number, so the end
    // is compared too: "5x" and "1.5" are refused. A number too large for int comes back as an
    // error.
    if (trimmed.empty() || error != std::errc{} || at != trimmed.data() + trimmed.size() ||
        top < 1 || top > Most_top)
        return Value_error{0, "write a whole number from 1 to " + std::to_string(Most_top)};
    return static_cast<double>(top);
}

Value_reading Read_capacity(std::string_view text) {
    const auto value = Plain_value(text, {"mAh"});
    // Tested first, so that a number of zero or below gets its own message; the next one is for a
    // text that is no number and for amounts above 1e9.
    if (value && *value <= 0)
        return Value_error{0, "zero or less: write the battery's capacity in mAh, such as 2000"};
    if (!value || *value > 1e9)
        return Value_error{0, "write the battery's capacity in mAh, such as 2000"};
    return *value;
}

std::string On_hand_description(const std::string& name) {
    return "on hand in " + Printable(name, Most_path_characters);
}

bool Entry_in_use(const Entry_spec& spec, const Request_entries& e) {
    if (!spec.Taken_by(e.mode, e.analyse))
        return false;
    // Parts on hand take the place of a series and range, just as Parts passes over those entries.
    // Resistors and capacitors are decided apart, so one may be on hand while the other comes from
    // a series.
    switch (spec.entry) {
    case Entry::R_series:
    case Entry::R_min:
    case Entry::R_max:
        return !e.r_on_hand;
    case Entry::C_series:
    case Entry::C_min:
    case Entry::C_max:
        return !e.c_on_hand;
    case Entry::R_on_hand:
        return e.r_on_hand.has_value();
    case Entry::C_on_hand:
        return e.c_on_hand.has_value();
    case Entry::Diode_drop:
        return e.diode;
    default:
        return true;
    }
}

std::variant<Request, std::vector<Entry_error>> Read_request(const Request_entries& e) {
    Reader reader(e);
    Request request;
    request.mode = e.mode;
    const bool astable = e.mode == Mode::Astable;
    // Outside the astable mode the diode choice is ignored, not refused.
    request.circuit = astable && e.diode ? Circuit::Diode : Circuit::Standard;

    if (e.analyse) {
        Analysis parts;
        // The zeros for refused entries only let the reading go on; they do not leave this
        // function, as Good is asked before the request is returned.
        parts.r1 = reader.Value(Entry::R1).value_or(0);
        if (astable)
            parts.r2 = reader.Value(Entry::R2).value_or(0);
        parts.c = reader.Value(Entry::C).value_or(0);
        request.tolerances = Read_tolerances(reader, Default_resistor_tolerance);
        request.conditions = Read_conditions(reader, request.circuit == Circuit::Diode);
        request.job = parts;
        if (!reader.Good())
            return std::move(reader).Errors();
        return request;
    }

    Search search;
    if (astable) {
        search.frequency = reader.Value(Entry::Frequency).value_or(0);
        if (reader.Given(Entry::Duty)) {
            search.duty = reader.Value(Entry::Duty);
            // The standard circuit charges through R1 and R2 but discharges through R2 alone, so
            // the high time is the longer one. With 1k and 10k the duty cycle is 11/21, or 52.4 %.
            // Exactly 50 % is therefore refused too.
            if (search.duty && request.circuit == Circuit::Standard && *search.duty <= 50)
                reader.Refuse(Entry::Duty, "the standard circuit's duty cycle is always above "
                                           "50 %: use the circuit with a diode across R2, which "
                                           "reaches 50 % and below");
        }
    } else {
        search.pulse = reader.Value(Entry::Pulse).value_or(0);
    }
    // Resistors and capacitors are both read before either is tested, so that faults in the two
    // come back together.
    auto resistors =
        Parts(reader, {Entry::R_series, Entry::R_min, Entry::R_max, e.r_on_hand,
                       Quantity::Resistance, Resistor_series, Resistor_defaults, "resistor"});
    auto capacitors =
        Parts(reader, {Entry::C_series, Entry::C_min, Entry::C_max, e.c_on_hand,
                       Quantity::Capacitance, Capacitor_series, Capacitor_defaults, "capacitor"});
    const auto top = reader.Value_or(Entry::Top, Default_top);
    request.tolerances =
        Read_tolerances(reader, resistors ? resistors->tolerance : Default_resistor_tolerance);
    request.conditions = Read_conditions(reader, request.circuit == Circuit::Diode);
    if (!reader.Good())
        return std::move(reader).Errors();
    // This waits for the conditions, whose model holds the kind, and runs only when nothing else
    // was refused, so its refusal comes back alone. Parts on hand are not sifted by the range
    // their kind is made in.
    auto made = e.c_on_hand ? std::optional(std::move(capacitors->choice))
                            : Made_in_kind(reader, std::move(capacitors->choice),
                                           request.conditions.model.Capacitors());
    if (!made)
        return std::move(reader).Errors();
    search.resistors = std::move(resistors->choice);
    search.capacitors = std::move(*made);
    search.top = static_cast<int>(*top);
    request.job = std::move(search);
    return request;
}

} // namespace design
