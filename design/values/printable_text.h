#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace design {

// Outside text made safe to echo in a one-line message: control characters and bytes that are not
// UTF-8 are written as escapes (\n, \t, \x1b), and a text of more than `most` characters is cut
// with "…". Printable UTF-8 passes unchanged.
std::string Printable(std::string_view text, std::size_t most = 60);

// The same between double quotes: "1,5k", a quote inside written \". A backslash stays as it
// is, so that a Windows path (which holds no quote) reads as it was written.
std::string Quoted(std::string_view text, std::size_t most = 60);

// How much of a file's name a message quotes: a whole path, as long as any sensible one.
inline constexpr std::size_t Most_path_characters = 260;

// The text with XML's special characters written as entities, for an SVG picture's words.
std::string Xml_escaped(std::string_view text);

} // namespace design
