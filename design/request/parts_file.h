#pragma once

#include "capacitors/capacitor_choice.h"
#include "values/engineering_value.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace design {

// Why a parts list could not be read: the line at fault (0 for the file as a whole) and what is
// wrong with it, outside text already made safe to print.
struct Parts_error {
    int line = 0;
    std::string message;
};

// The parts on hand, ascending and without repeats, or why there are none.
using Parts_reading = std::variant<std::vector<double>, Parts_error>;

// What a parts list may hold: a drawer, not a catalogue. Anything larger is refused as soon as it
// shows, so that a stray device or a huge file costs neither time nor memory. A search weighs
// every resistor against every capacitor: 1000 of each (E96 over seven decades is 672) keeps the
// widest search within the second or so that the widest series and range take.
inline constexpr std::size_t Parts_most_bytes = 1 << 20;
inline constexpr std::size_t Parts_most_line = 200;
inline constexpr std::size_t Parts_most_values = 1000;

// One value a line, in the notation of Read_value; "#" starts a comment, blank lines are ignored,
// and so is the byte-order mark Windows editors put first. Text in UTF-16 is refused as such.
// Given `notes`, a line of capacitors may go on to name the part's kind and rating, in either
// order ("10u electrolytic 16V", "100n 50 V x7r"), and `notes` gets those that do, ascending.
Parts_reading Read_parts(std::string_view text, Quantity quantity,
                         std::vector<Capacitor_note>* notes = nullptr);
// The same from a file, read a piece at a time and never more than the limits above.
Parts_reading Load_parts(const std::filesystem::path& file, Quantity quantity,
                         std::vector<Capacitor_note>* notes = nullptr);
// Why a list larger than Parts_most_bytes is refused, for a face that refuses it before reading.
std::string Parts_too_large();
// A part's line as Read_parts reads it back: "10u electrolytic 16V".
std::string Part_line(double value, const Capacitor_note* note);

} // namespace design
