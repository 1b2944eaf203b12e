/*
 * Turns the entries of a request into the JSON text of a design file and back, and builds a file
 * name from the same entries. Load_design fetches a bounded number of bytes and hands them to
 * Read_design, which settles the mode before the other entries because the mode decides which keys
 * are accepted. Reading and writing both go by the keys of Entry_table, so they must agree on how
 * each kind of entry is stored. Entries stay as typed text, and only parts lists are turned into
 * numbers here. Failures come back as Design_error values, while keys that can be skipped are
 * gathered in Design_reading::ignored.
 */
#include "request/design_file.h"

#include "request/entries.h"
#include "values/number_text.h"
#include "values/printable_text.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>

namespace design {
namespace {

using Json = nlohmann::ordered_json;

std::string Quoted_key(const std::string& key) {
    return Quoted(key, 40);
}

// The list is written out anew from its values and notes, in the two members that Parts_of looks
// for.
Json Parts_json(const Parts_on_hand& parts) {
    return {{"name", parts.name}, {"text", Parts_text(parts)}};
}

// One piece of a design's name: the entry as typed, with its unit added where it was left out.
std::string Name_piece(const std::optional<std::string>& text, std::string_view unit = {}) {
    // An entry that was not given makes an empty piece, which Design_name leaves out.
    if (!text)
        return {};
    std::string piece;
    // The limit of 16 applies before the unit is added, so a piece may end up longer by the unit's
    // length. Characters outside the accepted set are dropped: "10 ms" becomes "10ms".
    for (std::size_t i = 0; i < text->size() && piece.size() < 16; ++i) {
        const unsigned char c = static_cast<unsigned char>((*text)[i]);
        if (std::isalnum(c) || c == '.' || c == '%' || c == '+' || c == '-') {
            piece += static_cast<char>(c);
        } else if (text->compare(i, 2, "\u00B5") == 0 || text->compare(i, 2, "\u03BC") == 0) {
            piece += 'u'; // micro, either way it is written
            // Both micro signs take two bytes in UTF-8, so the second byte is stepped over here.
            ++i;
        }
    }
    // Case is ignored, so with the unit "Hz" the entry "1khz" stays as it is while "1k" becomes
    // "1kHz". The size test comes first because the subtraction would otherwise reach before the
    // start of a short piece. An empty unit always matches, so nothing is added.
    const auto ends_with_unit = [&] {
        return piece.size() >= unit.size() &&
               std::equal(unit.begin(), unit.end(), piece.end() - static_cast<long>(unit.size()),
                          [](char a, char b) {
                              return std::tolower(static_cast<unsigned char>(a)) ==
                                     std::tolower(static_cast<unsigned char>(b));
                          });
    };
    if (!piece.empty() && !ends_with_unit())
        piece += unit;
    return piece;
}

// The parts on hand a file holds, read as a parts file is.
std::variant<Parts_on_hand, Design_error> Parts_of(const std::string& key, const Json& member,
                                                   Quantity quantity) {
    // On a value that is no object, find gives end(), so both lookups may come before the
    // is_object test.
    const auto name = member.find("name");
    const auto text = member.find("text");
    if (!member.is_object() || text == member.end() || !text->is_string() ||
        (name != member.end() && !name->is_string()))
        return Design_error{
            Quoted_key(key) +
            ": write the parts as {\"name\": \"drawer.txt\", \"text\": \"4k7\\n10k\"}"};
    // Only capacitors may carry a kind and rating. Resistors pass a null pointer, and their notes
    // stay empty.
    std::vector<Capacitor_note> notes;
    const auto reading = Read_parts(text->get_ref<const std::string&>(), quantity,
                                    quantity == Quantity::Capacitance ? &notes : nullptr);
    if (const auto* error = std::get_if<Parts_error>(&reading))
        return Design_error{Quoted_key(key) +
                            (error->line > 0 ? " line " + std::to_string(error->line) : "") + ": " +
                            error->message};
    // A list without a name goes by its key, such as "r_parts".
    return Parts_on_hand{name != member.end() ? name->get<std::string>() : key,
                         std::get<std::vector<double>>(reading), std::move(notes)};
}

} // namespace

// The checks run from the outside in: size, JSON, format, version, mode, then the entries. The
// first error ends the reading, and no partly filled result is returned.
Design_result Read_design(std::string_view text) {
    if (text.size() > Design_most_bytes)
        return Design_error{"larger than any design: a design file holds at most " +
                            std::to_string(Design_most_bytes / 1024) + " KiB"};
    // The last argument turns exceptions off: malformed text gives a discarded value, which the
    // next test catches.
    const Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object())
        return Design_error{"not a design file: it holds no JSON object"};
    const auto format = json.find("format");
    if (format == json.end() || !format->is_string() || format->get<std::string>() != Design_format)
        return Design_error{"not a design file: it does not say \"format\": \"" +
                            std::string(Design_format) + "\""};
    const auto version = json.find("version");
    // 0, -1, 1.5 and "1" are all refused here. With Design_version at 1, a 2 passes this test and
    // gets the message about a newer program below.
    if (version == json.end() || !version->is_number_integer() || version->get<long long>() < 1)
        return Design_error{"the design file's \"version\" is no version this program knows"};
    if (version->get<long long>() > Design_version)
        return Design_error{"saved by a newer version of the program (design format " +
                            std::to_string(version->get<long long>()) +
                            "): this one reads format " + std::to_string(Design_version)};

    Design_reading reading;
    Request_entries& entries = reading.entries;
    const auto mode = json.find("mode");
    if (mode == json.end() || !mode->is_string() || (*mode != "astable" && *mode != "monostable"))
        return Design_error{"the design's \"mode\" must be \"astable\" or \"monostable\""};
    entries.mode = *mode == "astable" ? Mode::Astable : Mode::Monostable;
    const bool astable = entries.mode == Mode::Astable;
    // Unlike the mode, the job and the diode may be missing, and the entries then keep their
    // initial setting. A member that is present but of the wrong type is still an error.
    if (const auto job = json.find("job"); job != json.end()) {
        if (!job->is_string() || (*job != "find" && *job != "analyse"))
            return Design_error{"the design's \"job\" must be \"find\" or \"analyse\""};
        entries.analyse = *job == "analyse";
    }
    if (const auto diode = json.find("diode"); diode != json.end()) {
        if (!diode->is_boolean())
            return Design_error{"the design's \"diode\" must be true or false"};
        // A monostable design ends up without the diode whatever the file says, just as
        // Design_text writes this member for astable designs only.
        entries.diode = astable && diode->get<bool>();
    }

    for (const auto& [key, member] : json.items()) {
        // These members were handled above and would otherwise be reported as unknown, so no row
        // of Entry_table may use one of these names as its key.
        if (key == "format" || key == "version" || key == "mode" || key == "job" || key == "diode")
            continue;
        const auto entry = Entry_keyed(key);
        if (!entry) {
            reading.ignored.push_back(Quoted_key(key) + ": no such entry");
            continue;
        }
        const auto& spec = Entry_info(*entry);
        // This comes before the type checks, so "pulse": 5 in an astable design is ignored with a
        // note instead of failing the whole file.
        if (!spec.Taken_by(entries.mode)) {
            reading.ignored.push_back(Quoted_key(key) + ": " +
                                      (astable ? "an astable" : "a monostable") +
                                      " takes no such entry");
            continue;
        }
        if (spec.kind == Entry_kind::Parts_file) {
            // The quantity here and the destination below rest on the same test: a parts file that
            // is not R_on_hand is taken as capacitors. A third list would need its own case in
            // both places.
            auto parts =
                Parts_of(key, member,
                         *entry == Entry::R_on_hand ? Quantity::Resistance : Quantity::Capacitance);
            if (auto* error = std::get_if<Design_error>(&parts))
                return std::move(*error);
            (*entry == Entry::R_on_hand ? entries.r_on_hand : entries.c_on_hand) =
                std::move(std::get<Parts_on_hand>(parts));
            continue;
        }
        // A bare number such as 1000 is refused too, since entries are kept as text. Whether the
        // text makes sense as a value is not checked here.
        if (!member.is_string())
            return Design_error{Quoted_key(key) + ": write the entry as text, as in \"" +
                                (spec.first_value.empty() ? std::string("4k7") : spec.first_value) +
                                "\""};
        entries[*entry] = member.get<std::string>();
    }
    return reading;
}

Design_result Load_design(const std::filesystem::path& file) {
    std::error_code code;
    // Some systems let a folder be opened as a stream and fail only at the read, so it is ruled
    // out first.
    if (std::filesystem::is_directory(file, code))
        return Design_error{"is a folder, not a design file"};
    // Cleared so that an older failure is not reported as the reason for this one.
    errno = 0;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return Design_error{std::string("cannot be opened: ") +
                            (errno != 0 ? std::strerror(errno) : "no such file")};
    // One byte beyond the limit is enough for Read_design to see that a file is too large, while a
    // file of exactly Design_most_bytes still passes.
    std::string text(Design_most_bytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer sets the end and fail bits, which is the usual case, so only
    // bad() counts as an error.
    if (in.bad())
        return Design_error{"cannot be read: the read failed"};
    // Cuts off the unused zero bytes, which would make the JSON invalid.
    text.resize(static_cast<std::size_t>(in.gcount()));
    return Read_design(text);
}

std::string Parts_text(const Parts_on_hand& parts) {
    std::string text;
    for (const double value : parts.values) {
        // Notes are matched by exact equality, so a note must hold the very same double as its
        // value in the list. A value without a note is written alone.
        const auto note = std::find_if(parts.notes.begin(), parts.notes.end(),
                                       [&](const Capacitor_note& n) { return n.c == value; });
        text.append(Part_line(value, note != parts.notes.end() ? &*note : nullptr)).append("\n");
    }
    return text;
}

std::string Design_name(const Request_entries& entries) {
    std::vector<std::string> pieces{entries.mode == Mode::Astable ? "astable" : "monostable"};
    if (entries.analyse) {
        // A monostable takes no R2, so R1 10k and C 100n give "monostable-10k-100n".
        for (const Entry e : {Entry::R1, Entry::R2, Entry::C})
            if (Entry_info(e).Taken_by(entries.mode))
                pieces.push_back(Name_piece(entries[e]));
    } else if (entries.mode == Mode::Astable) {
        pieces.push_back(Name_piece(entries[Entry::Frequency], "Hz"));
        pieces.push_back(Name_piece(entries[Entry::Duty], "%"));
    } else {
        pieces.push_back(Name_piece(entries[Entry::Pulse]));
    }
    std::string name;
    // Skipping empty pieces avoids doubled hyphens: an astable at 1k with no duty is
    // "astable-1kHz".
    for (const auto& piece : pieces)
        if (!piece.empty())
            name.append(name.empty() ? "" : "-").append(piece);
    return name;
}

std::string Design_text(const Request_entries& entries) {
    const bool astable = entries.mode == Mode::Astable;
    // The ordered JSON type keeps members as inserted: these first, then the entries in table
    // order, so equal designs give equal text.
    Json json = {{"format", Design_format},
                 {"version", Design_version},
                 {"mode", astable ? "astable" : "monostable"},
                 {"job", entries.analyse ? "analyse" : "find"}};
    if (astable)
        json["diode"] = entries.diode;
    for (const auto& spec : Entry_table()) {
        // Read_design would report such an entry as ignored, so one left over from the other mode
        // is not saved.
        if (!spec.Taken_by(entries.mode))
            continue;
        if (spec.entry == Entry::R_on_hand && entries.r_on_hand)
            json[std::string(spec.key)] = Parts_json(*entries.r_on_hand);
        else if (spec.entry == Entry::C_on_hand && entries.c_on_hand)
            json[std::string(spec.key)] = Parts_json(*entries.c_on_hand);
        else if (spec.kind != Entry_kind::Parts_file && entries[spec.entry])
            json[std::string(spec.key)] = *entries[spec.entry];
    }
    // With the replace handler, a typed entry holding invalid UTF-8 has the bad bytes substituted,
    // where the default handler would throw.
    return json.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

} // namespace design
