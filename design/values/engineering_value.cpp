#include "values/engineering_value.h"

#include "values/number_text.h"
#include "values/printable_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

namespace design {
namespace {

// A text as a sequence of characters: UTF-8 is decoded only as far as telling where a character
// starts, so that positions count characters as a person sees them.
class Cursor {
public:
    explicit Cursor(std::string_view text) : text_(text) {}

    bool At_end() const { return at_ >= text_.size(); }
    char Peek(std::size_t ahead = 0) const {
        return at_ + ahead < text_.size() ? text_[at_ + ahead] : '\0';
    }
    bool Starts_with(std::string_view s) const { return text_.substr(at_).starts_with(s); }
    std::string_view Rest() const { return text_.substr(at_); }
    int Position() const { return characters_ + 1; }

    // The whole character at the cursor, however many bytes it takes.
    std::string_view Character() const {
        std::size_t end = at_ + 1;
        while (end < text_.size() && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80)
            ++end;
        return text_.substr(at_, end - at_);
    }
    void Advance(std::size_t bytes) {
        for (std::size_t i = 0; i < bytes && at_ < text_.size(); ++i, ++at_)
            if ((static_cast<unsigned char>(text_[at_]) & 0xC0) != 0x80)
                ++characters_;
    }
    bool Take(std::string_view s) {
        if (!Starts_with(s))
            return false;
        Advance(s.size());
        return true;
    }
    std::string Take_digits() {
        std::string digits;
        while (Peek() >= '0' && Peek() <= '9') {
            digits += Peek();
            Advance(1);
        }
        return digits;
    }

private:
    std::string_view text_;
    std::size_t at_ = 0;
    int characters_ = 0;
};

struct Prefix {
    std::string_view spelling;
    int power; // of ten
};

// "R" stands for the decimal point of a resistance in the letter code and multiplies by one.
constexpr std::array<Prefix, 13> Prefixes{{{"f", -15},
                                           {"p", -12},
                                           {"n", -9},
                                           {"u", -6},
                                           {"\u00B5", -6},
                                           {"\u03BC", -6},
                                           {"m", -3},
                                           {"k", 3},
                                           {"K", 3},
                                           {"M", 6},
                                           {"G", 9},
                                           {"T", 12},
                                           {"R", 0}}};

std::optional<int> Take_prefix(Cursor& at, Quantity quantity, bool letter_code) {
    for (const auto& prefix : Prefixes) {
        if (prefix.spelling == "R" && !(letter_code && quantity == Quantity::Resistance))
            continue;
        if (at.Take(prefix.spelling))
            return prefix.power;
    }
    return std::nullopt;
}

struct Unit_spelling {
    Quantity quantity;
    std::string_view spelling;
};

// Longer spellings first, so that "ohms" is not read as "ohm" and a stray "s".
constexpr std::array<Unit_spelling, 11> Unit_spellings{{{Quantity::Resistance, "ohms"},
                                                        {Quantity::Resistance, "ohm"},
                                                        {Quantity::Resistance, "\u03A9"},
                                                        {Quantity::Resistance, "\u2126"},
                                                        {Quantity::Capacitance, "F"},
                                                        {Quantity::Frequency, "Hz"},
                                                        {Quantity::Frequency, "hz"},
                                                        {Quantity::Time, "s"},
                                                        {Quantity::Percent, "%"},
                                                        {Quantity::Voltage, "V"},
                                                        {Quantity::Current, "A"}}};

// How refusals speak of each quantity, and the smallest and largest values it may sensibly take:
// beyond them a text is a slip, not a part, and the arithmetic would leave the range of a double.
struct Quantity_words {
    std::string_view noun, example;
    double smallest, largest;
};

const Quantity_words& Words(Quantity quantity) {
    static constexpr Quantity_words Table[] = {
        {"a resistance", "4.7k or 4k7", 1e-3, 1e12},  {"a capacitance", "100n or 0.1uF", 1e-15, 1},
        {"a frequency", "1.5k or 1.5kHz", 1e-6, 1e9}, {"a time", "10ms", 1e-9, 1e6},
        {"a percentage", "60 or 60%", 1e-3, 100},     {"a voltage", "5 or 4.5V", 1e-3, 1e3},
        {"a current", "10m or 10mA", 1e-15, 1e3},
    };
    return Table[static_cast<std::size_t>(quantity)];
}

std::string_view Noun(Quantity quantity) {
    return Words(quantity).noun;
}
std::string_view Example(Quantity quantity) {
    return Words(quantity).example;
}
double Smallest(Quantity quantity) {
    return Words(quantity).smallest;
}
double Largest(Quantity quantity) {
    return Words(quantity).largest;
}

Value_error Unexpected(std::string_view text, const Cursor& at, Quantity quantity) {
    const std::string found = Printable(at.Character());
    std::string advice =
        "write " + std::string(Noun(quantity)) + " such as " + std::string(Example(quantity));
    // A decimal comma is the likeliest slip of all; show the text as it should be.
    if (found == "," && text.find(',') == text.rfind(',')) {
        std::string mended(text);
        mended[mended.find(',')] = '.';
        advice = "write " + Printable(mended);
    }
    return {at.Position(), "unexpected '" + found + "' at character " +
                               std::to_string(at.Position()) + ": " + advice};
}

Value_error Missing(std::string_view what, const Cursor& at, Quantity quantity) {
    return {at.Position(), std::string(what) + " missing at character " +
                               std::to_string(at.Position()) + ": write " +
                               std::string(Noun(quantity)) + " such as " +
                               std::string(Example(quantity))};
}

} // namespace

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

Value_reading Read_value(std::string_view text, Quantity quantity) {
    const std::string_view trimmed = Trimmed(text);
    if (trimmed.empty())
        return Value_error{0, "empty: write " + std::string(Noun(quantity)) + " such as " +
                                  std::string(Example(quantity))};
    if (trimmed.front() == '-') {
        // "-0" is zero, not negative: say what the value is.
        const auto rest = Read_value(trimmed.substr(1), quantity);
        const auto* value = std::get_if<double>(&rest);
        const auto* error = std::get_if<Value_error>(&rest);
        if ((value && *value == 0) || (error && error->message.starts_with("zero")))
            return Value_error{0, "zero: write " + std::string(Noun(quantity)) + " above zero"};
        return Value_error{1, "negative: write " + std::string(Noun(quantity)) + " above zero"};
    }
    Cursor at(trimmed);

    std::string digits = at.Take_digits();
    int fraction_digits = 0;
    std::optional<int> code_power; // the multiplier of a letter code such as 4k7
    if (at.Take(".")) {
        const std::string fraction = at.Take_digits();
        digits += fraction;
        fraction_digits = static_cast<int>(fraction.size());
    } else if (quantity != Quantity::Percent) {
        // The letter code: the prefix stands where the decimal point would, with digits on either
        // side or both ("4k7", "k47", "33R"); an R alone at the end is a whole number of ohms.
        Cursor after = at;
        const auto power = Take_prefix(after, quantity, true);
        const bool digit_follows = after.Peek() >= '0' && after.Peek() <= '9';
        const bool ohms = power == 0 && !digits.empty() && after.At_end();
        if (power && (digit_follows || ohms)) {
            at = after;
            code_power = power;
            const std::string fraction = at.Take_digits();
            digits += fraction;
            fraction_digits = static_cast<int>(fraction.size());
        }
    }
    if (digits.empty())
        return at.At_end() ? Missing("a number is", at, quantity)
                           : Unexpected(trimmed, at, quantity);

    long exponent = 0;
    if (!code_power && (at.Peek() == 'e' || at.Peek() == 'E')) {
        Cursor after = at;
        after.Advance(1);
        const bool negative = after.Peek() == '-';
        if (after.Peek() == '+' || after.Peek() == '-')
            after.Advance(1);
        const std::string exponent_digits = after.Take_digits();
        if (exponent_digits.empty())
            return after.At_end() ? Missing("the exponent's digits are", after, quantity)
                                  : Unexpected(trimmed, after, quantity);
        // Past a few hundred, every exponent is equally out of range; keep the number small.
        exponent = exponent_digits.size() > 6 ? 999999 : std::stol(exponent_digits);
        if (negative)
            exponent = -exponent;
        at = after;
    }

    at.Take(" ");
    int power = code_power.value_or(0);
    if (!code_power && quantity != Quantity::Percent)
        power = Take_prefix(at, quantity, false).value_or(0);
    // A space may part the prefix from the unit as well: "1 k ohm", "100n F".
    if (at.Starts_with(" ")) {
        Cursor after = at;
        after.Advance(1);
        for (const auto& unit : Unit_spellings)
            if (after.Starts_with(unit.spelling))
                at = after;
    }
    for (const auto& unit : Unit_spellings) {
        if (!at.Starts_with(unit.spelling))
            continue;
        if (unit.quantity != quantity)
            return Value_error{at.Position(), "unexpected unit '" + std::string(unit.spelling) +
                                                  "' at character " +
                                                  std::to_string(at.Position()) + ": write " +
                                                  std::string(Noun(quantity)) + " such as " +
                                                  std::string(Example(quantity))};
        at.Take(unit.spelling);
        break;
    }
    if (!at.At_end())
        return Unexpected(trimmed, at, quantity);

    // The digits and a power of ten: the nearest double, in any locale; beyond a double's range
    // infinite or zero, which the limits below refuse.
    const std::string exact = digits + "e" + std::to_string(exponent - fraction_digits + power);
    const double value = Read_number(exact).value_or(0);
    const bool all_zero = digits.find_first_not_of('0') == std::string::npos;
    if (all_zero)
        return Value_error{0, "zero: write " + std::string(Noun(quantity)) + " above zero"};
    if (value < Smallest(quantity))
        return Value_error{0, "too small: write " + std::string(Noun(quantity)) + " of at least " +
                                  Format_value(Smallest(quantity), quantity)};
    if (quantity == Quantity::Percent ? value >= Largest(quantity) : value > Largest(quantity))
        return Value_error{0, "too large: write " + std::string(Noun(quantity)) +
                                  (quantity == Quantity::Percent ? " below " : " of at most ") +
                                  Format_value(Largest(quantity), quantity)};
    return value;
}

std::string Format_value(double value, Quantity quantity, int digits_shown) {
    const std::string unit(Unit_symbol(quantity));
    if (!std::isfinite(value))
        return "-";
    // Scientific notation gives the digits already rounded; the exponent then picks the prefix.
    const std::string scientific = Scientific_number(value, std::clamp(digits_shown, 1, 17) - 1);
    const auto e = scientific.find('e');
    std::string mantissa = scientific.substr(0, e);
    const bool negative = mantissa.front() == '-';
    if (negative)
        mantissa.erase(0, 1);
    const int exponent = std::stoi(scientific.substr(e + 1));
    // The digits without the point (a single digit has none).
    std::string digits = mantissa.substr(0, 1) + (mantissa.size() > 2 ? mantissa.substr(2) : "");

    static constexpr std::array<std::string_view, 10> Names{"f", "p", "n", "\u00B5", "m",
                                                            "",  "k", "M", "G",      "T"};
    int group = 0; // the power of a thousand of the prefix
    if (quantity != Quantity::Percent && value != 0) {
        group = exponent >= 0 ? exponent / 3 : -((-exponent + 2) / 3);
        group = std::clamp(group, -5, 4);
    }
    const int point = exponent - 3 * group + 1; // digits before the decimal point
    std::string text;
    if (point <= 0)
        text = "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
    else if (point >= static_cast<int>(digits.size()))
        text = digits + std::string(static_cast<std::size_t>(point) - digits.size(), '0');
    else
        text = digits.substr(0, static_cast<std::size_t>(point)) + "." +
               digits.substr(static_cast<std::size_t>(point));
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.')
            text.pop_back();
    }
    return (negative ? "-" : "") + text + " " +
           std::string(Names[static_cast<std::size_t>(group + 5)]) + unit;
}

} // namespace design
