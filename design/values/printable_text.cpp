/*
 * Turns outside text into forms fit for a one-line message or for XML. Escaped walks the text one
 * UTF-8 character at a time, asking Utf8_length where each ends; it writes controls and malformed
 * bytes as escapes and stops at the character limit. Printable and Quoted are thin calls to it,
 * the second adding the quotes. Xml_escaped stands apart and works byte by byte.
 */
#include "values/printable_text.h"

#include <array>

namespace design {
namespace {

// The length of the UTF-8 sequence that starts the text, or 0 when it starts with no valid one.
std::size_t Utf8_length(std::string_view text) {
    const auto byte = [&](std::size_t i) {
        return static_cast<unsigned char>(text[i]);
    };
    // The text must not be empty: its first byte is read before any length test.
    const unsigned char first = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // the second byte's range, stricter for some leads
    if (first < 0x80)
        return 1;
    // Leads from 0x80 to 0xC1 match no branch and give 0: they are continuation bytes, or could
    // only spell ASCII in an overlong form.
    if (first >= 0xC2 && first <= 0xDF)
        length = 2;
    else if (first >= 0xE0 && first <= 0xEF) {
        length = 3;
        // A second byte below 0xA0 after 0xE0 would make an overlong form, and one above 0x9F
        // after 0xED a UTF-16 surrogate.
        low = first == 0xE0 ? 0xA0 : 0x80;
        high = first == 0xED ? 0x9F : 0xBF;
    } else if (first >= 0xF0 && first <= 0xF4) {
        length = 4;
        low = first == 0xF0 ? 0x90 : 0x80;
        high = first == 0xF4 ? 0x8F : 0xBF;
    } else
        return 0;
    if (text.size() < length || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
    return length;
}

std::string Hex_escape(unsigned char byte) {
    static constexpr std::array<char, 16> Digits{'0', '1', '2', '3', '4', '5', '6', '7',
                                                 '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
    return {'\\', 'x', Digits[byte >> 4], Digits[byte & 0xF]};
}

std::string Escaped(std::string_view text, std::size_t most, bool in_quotes = false) {
    std::string out;
    std::size_t characters = 0;
    while (!text.empty()) {
        // Tested before a character is taken, so a text of exactly `most` characters keeps its end
        // and gets no ellipsis.
        if (characters == most) {
            out += "\u2026";
            break;
        }
        ++characters;
        const std::size_t length = Utf8_length(text);
        const auto first = static_cast<unsigned char>(text.front());
        if (length == 0) {
            out += Hex_escape(first);
            // One byte goes, not a guessed sequence, so valid text right after it is still read:
            // 0xFF and then "a" gives \xff followed by a.
            text.remove_prefix(1);
            continue;
        }
        const std::string_view character = text.substr(0, length);
        text.remove_prefix(length);
        // C1 controls (U+0080 to U+009F) act on terminals as much as C0 ones do.
        const bool c1 =
            length == 2 && first == 0xC2 && static_cast<unsigned char>(character[1]) < 0xA0;
        if (in_quotes && first == '"')
            out += "\\\"";
        else if (first == '\n')
            out += "\\n";
        else if (first == '\t')
            out += "\\t";
        else if (first == '\r')
            out += "\\r";
        else if (first < 0x20 || first == 0x7F)
            out += Hex_escape(first);
        else if (c1)
            out += Hex_escape(static_cast<unsigned char>(character[1]));
        else
            out += character;
    }
    return out;
}

} // namespace

std::string Printable(std::string_view text, std::size_t most) {
    return Escaped(text, most);
}

std::string Quoted(std::string_view text, std::size_t most) {
    std::string quoted(1, '"');
    quoted.append(Escaped(text, most, true)).append(1, '"');
    return quoted;
}

std::string Xml_escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace design
