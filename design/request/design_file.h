#pragma once

#include "request/parts_file.h"
#include "request/request.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace design {

// A design file: JSON that keeps a design as it was typed, to be opened again, shared or put
// under version control. It names its format and version, the circuit's mode, the job (find parts
// or analyse them), the diode, every entry given under its stable key (Entry_spec::key, as in the
// page's link), and parts on hand as their lists of values:
//   {"format": "timer555-design", "version": 1, "mode": "astable", "job": "find",
//    "diode": false, "frequency": "1k", "duty": "60",
//    "r_parts": {"name": "drawer.txt", "text": "4700\n10000\n"}}
inline constexpr std::string_view Design_format = "timer555-design";
inline constexpr int Design_version = 1;
// How a design file's name ends, which the desktop's file type knows it by.
inline constexpr std::string_view Design_extension = ".555.json";
// Two parts lists at their largest and the entries: anything larger is no design.
inline constexpr std::size_t Design_most_bytes = 2 * Parts_most_bytes + 64 * 1024;

struct Design_reading {
    Request_entries entries;
    // What was ignored, for the person to be told: an unknown key, an entry the mode does not
    // take ("\"pulse\": an astable takes no such entry").
    std::vector<std::string> ignored;
};
struct Design_error {
    std::string message;
};
using Design_result = std::variant<Design_reading, Design_error>;

Design_result Read_design(std::string_view text);
// The same from a file, read no further than Design_most_bytes.
Design_result Load_design(const std::filesystem::path& file);

// The design as a file's text, the entries given and nothing else, ending in a line break.
std::string Design_text(const Request_entries& entries);

// Parts on hand as a parts list's text, a line a part, as Read_parts reads it back.
std::string Parts_text(const Parts_on_hand& parts);

// A name for the design's files, from what it is for: "astable-1kHz-60%", "monostable-10ms",
// "astable-4k7-10k-100n" for parts analysed. ASCII letters, digits and ".%+-" only, µ written u,
// so that it is a file name on every system.
std::string Design_name(const Request_entries& entries);

} // namespace design
