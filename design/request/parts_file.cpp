/*
 * Turns the text of a parts list into ascending values without repeats, or into the first fault it
 * meets. Text reaches Parts_reader in pieces: Take cuts it into lines and keeps an unfinished one
 * for the next piece, Line_done reads one line, and Finish reads a last line that has no newline
 * and hands out the result. Read_parts feeds a single piece and Load_parts a series of them;
 * Finish comes last in both, because it is what returns a stored error. Part_line goes the other
 * way and writes a line.
 */
#include "request/parts_file.h"

#include "values/number_text.h"
#include "values/printable_text.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <system_error>

namespace design {
namespace {

const std::string Byte_order_mark = "\xEF\xBB\xBF";

// Reads lines one at a time and keeps the values; says what is wrong as soon as anything is.
class Parts_reader {
public:
    Parts_reader(Quantity quantity, std::vector<Capacitor_note>* notes)
        : quantity_(quantity), notes_(notes) {}

    // Takes the next piece of the text; false once the reading has failed.
    bool Take(std::string_view piece) {
        if (error_)
            return false;
        // Only the start of the text can hold this mark, so it is looked for before bytes_ grows.
        // The test comes ahead of the one for NUL, as plain letters in UTF-16 carry a NUL byte and
        // would get the less helpful message.
        if (bytes_ == 0 && (piece.starts_with("\xFF\xFE") || piece.starts_with("\xFE\xFF")))
            return Fail(0, "is UTF-16 text: save it as UTF-8 (plain text), one value a line");
        bytes_ += piece.size();
        if (const auto nul = piece.find('\0'); nul != std::string_view::npos) {
            const auto lines = std::count(piece.begin(), piece.begin() + nul, '\n');
            return Fail(number_ + 1 + static_cast<int>(lines),
                        "holds a NUL byte: a parts list is plain text, one value a line");
        }
        if (bytes_ > Parts_most_bytes)
            return Fail(0, Parts_too_large());
        while (!piece.empty()) {
            const auto end = piece.find('\n');
            line_.append(piece.substr(0, end));
            if (line_.size() > Parts_most_line + 1) // the +1 leaves room for a CR before the LF
                return Fail(number_ + 1, "is longer than " + std::to_string(Parts_most_line) +
                                             " characters: write one value a line");
            if (end == std::string_view::npos)
                break;
            piece.remove_prefix(end + 1);
            if (!Line_done())
                return false;
        }
        return true;
    }

    Parts_reading Finish() {
        if (!error_ && !line_.empty())
            Line_done();
        if (error_)
            return *error_;
        if (values_.empty())
            return Parts_error{0, "no values: write one value a line, such as 4k7"};
        // Reached only on success: after a failure the caller's notes are as they were. The map
        // gives them in ascending order of value.
        if (notes_) {
            notes_->clear();
            for (const auto& [c, note] : noted_)
                notes_->push_back(note);
        }
        return std::vector<double>(values_.begin(), values_.end());
    }

private:
    bool Fail(int line, std::string message) {
        error_ = Parts_error{line, std::move(message)};
        return false;
    }

    bool Line_done() {
        ++number_;
        std::string_view line = line_;
        if (number_ == 1 && line.starts_with(Byte_order_mark))
            line.remove_prefix(Byte_order_mark.size());
        // The comment goes first and takes a CR at the end of the line with it; the CR test below
        // serves lines without a comment.
        line = line.substr(0, line.find('#'));
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (line.find_first_not_of(" \t") != std::string_view::npos) {
            Capacitor_note note;
            if (notes_ && !Take_note(line, note))
                return false;
            const auto reading = Read_value(line, quantity_);
            if (const auto* error = std::get_if<Value_error>(&reading))
                return Fail(number_, Quoted(line) + ": " + error->message);
            const double value = std::get<double>(reading);
            // A line that names nothing beyond the value says nothing against another's note.
            if (note.kind || note.rated_voltage > 0) {
                note.c = value;
                // The first note for a value stays. "10u 16V" followed by "10u 25V" is refused,
                // while a repeated "10u 16V" or a bare "10u" passes.
                const auto [at, added] = noted_.try_emplace(value, note);
                if (!added && at->second != note)
                    return Fail(number_, Quoted(line_) + ": " + Format_value(value, quantity_) +
                                             " is on an earlier line as another kind or rating: "
                                             "keep one line a value");
            }
            values_.insert(value);
            if (values_.size() > Parts_most_values)
                return Fail(number_, "more than " + std::to_string(Parts_most_values) +
                                         " different values: a parts list is a drawer, not a "
                                         "catalogue; use a series and range instead");
        }
        line_.clear();
        return true;
    }

    // Takes the kind and rating words off the end of a capacitor's line, leaving its value.
    bool Take_note(std::string_view& line, Capacitor_note& note) {
        // Words come off the end only while the line as a whole does not read as a value. "100n 50
        // V x7r" gives up x7r, then 50 and V joined as "50V", and stops at "100n".
        const auto readable = [&](std::string_view text) {
            return std::holds_alternative<double>(Read_value(text, quantity_));
        };
        while (!readable(line)) {
            line = Trimmed(line);
            const auto space = line.find_last_of(" \t");
            if (space == std::string_view::npos)
                return true;
            std::string word(line.substr(space + 1));
            std::string_view rest = Trimmed(line.substr(0, space));
            // "16 V" as two words.
            if ((word == "V" || word == "v") &&
                rest.find_last_of(" \t") != std::string_view::npos) {
                const auto before = rest.find_last_of(" \t");
                word = std::string(rest.substr(before + 1)) + word;
                rest = Trimmed(rest.substr(0, before));
            }
            if (const Capacitor_kind* kind = Capacitor_kind_named(word)) {
                if (note.kind)
                    return Fail(number_, Quoted(word) + ": a part has one kind");
                note.kind = kind;
            } else if (word.ends_with('V') || word.ends_with('v')) {
                word.back() = 'V';
                const auto rating = Read_value(word, Quantity::Voltage);
                if (!std::holds_alternative<double>(rating) || std::get<double>(rating) <= 0)
                    return Fail(number_,
                                Quoted(word) + ": a rating is a voltage above zero, such as 16V");
                if (note.rated_voltage > 0)
                    return Fail(number_, Quoted(word) + ": a part has one rating");
                note.rated_voltage = std::get<double>(rating);
            } else if (readable(rest)) {
                // The rest reads as a value, so this word is the one at fault: "10u foo" blames
                // foo. Otherwise the line is left as it is, and Read_value in Line_done gives the
                // message.
                return Fail(number_, Quoted(word) + ": after the value, write the kind (" +
                                         Capacitor_kind_keys() + ") or the rating, such as 16V");
            } else {
                return true; // the value is at fault, and says how
            }
            line = rest;
        }
        return true;
    }

    Quantity quantity_;
    std::vector<Capacitor_note>* notes_;
    std::map<double, Capacitor_note> noted_;
    std::set<double> values_; // a repeat is the same part
    std::string line_;
    std::size_t bytes_ = 0;
    // Lines finished so far, blank ones included; the line being gathered is number_ + 1.
    int number_ = 0;
    std::optional<Parts_error> error_;
};

std::string Open_failure(const std::filesystem::path& file, int error) {
    std::error_code code;
    if (std::filesystem::is_directory(file, code))
        return "is a folder, not a file: give a text file with one value a line";
    switch (error) {
    case ENOENT:
        return "no such file";
    case EACCES:
        return "cannot be read: permission denied";
    default:
        return "cannot be read: " + std::generic_category().message(error);
    }
}

} // namespace

Parts_reading Read_parts(std::string_view text, Quantity quantity,
                         std::vector<Capacitor_note>* notes) {
    Parts_reader reader(quantity, notes);
    reader.Take(text);
    return reader.Finish();
}

Parts_reading Load_parts(const std::filesystem::path& file, Quantity quantity,
                         std::vector<Capacitor_note>* notes) {
    std::error_code code;
    // Asked before opening, because on some systems a folder opens like a file and fails only when
    // read.
    if (std::filesystem::is_directory(file, code))
        return Parts_error{0, Open_failure(file, 0)};
    // Cleared so that a code left by an earlier call is not given as the reason.
    errno = 0;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return Parts_error{0, Open_failure(file, errno)};
    Parts_reader reader(quantity, notes);
    std::string piece(64 * 1024, '\0');
    // The last read falls short and ends the loop, but its gcount bytes are still taken first.
    // Sixteen full pieces make 1 MiB, so a file that goes on and on is dropped at the seventeenth
    // at the latest.
    while (in) {
        in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
        if (!reader.Take(std::string_view(piece).substr(0, static_cast<std::size_t>(in.gcount()))))
            break;
    }
    // Tested ahead of Finish, so that what was read before a failure does not pass for the whole
    // list.
    if (in.bad())
        return Parts_error{0, "cannot be read: the read failed"};
    return reader.Finish();
}

std::string Parts_too_large() {
    static_assert(Parts_most_bytes == 1 << 20, "the words say 1 MiB");
    return "is larger than 1 MiB: a parts list holds one value a line";
}

// A null note, or one without kind and rating, gives the value alone.
std::string Part_line(double value, const Capacitor_note* note) {
    std::string line = Plain_number(value);
    if (note && note->kind)
        line.append(" ").append(note->kind->key);
    if (note && note->rated_voltage > 0)
        line.append(" ").append(Plain_number(note->rated_voltage)).append("V");
    return line;
}

} // namespace design
