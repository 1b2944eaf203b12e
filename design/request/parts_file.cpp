#include "request/parts_file.h"

#include "values/printable_text.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <optional>
#include <set>
#include <system_error>

namespace design {
namespace {

const std::string Byte_order_mark = "\xEF\xBB\xBF";

// Reads lines one at a time and keeps the values; says what is wrong as soon as anything is.
class Parts_reader {
public:
    explicit Parts_reader(Quantity quantity) : quantity_(quantity) {}

    // Takes the next piece of the text; false once the reading has failed.
    bool Take(std::string_view piece) {
        if (error_)
            return false;
        if (bytes_ == 0 && (piece.starts_with("\xFF\xFE") || piece.starts_with("\xFE\xFF")))
            return Fail(0, "is UTF-16 text: save it as UTF-8 (plain text), one value a line");
        bytes_ += piece.size();
        if (const auto nul = piece.find('\0'); nul != std::string_view::npos) {
            const auto lines = std::count(piece.begin(), piece.begin() + nul, '\n');
            return Fail(number_ + 1 + static_cast<int>(lines),
                        "holds a NUL byte: a parts list is plain text, one value a line");
        }
        if (bytes_ > Parts_most_bytes)
            return Fail(0, "is larger than 1 MiB: a parts list holds one value a line");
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
        line = line.substr(0, line.find('#'));
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (line.find_first_not_of(" \t") != std::string_view::npos) {
            const auto reading = Read_value(line, quantity_);
            if (const auto* error = std::get_if<Value_error>(&reading))
                return Fail(number_, Quoted(line) + ": " + error->message);
            values_.insert(std::get<double>(reading));
            if (values_.size() > Parts_most_values)
                return Fail(number_, "more than " + std::to_string(Parts_most_values) +
                                         " different values: a parts list is a drawer, not a "
                                         "catalogue; use a series and range instead");
        }
        line_.clear();
        return true;
    }

    Quantity quantity_;
    std::set<double> values_; // a repeat is the same part
    std::string line_;
    std::size_t bytes_ = 0;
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

Parts_reading Read_parts(std::string_view text, Quantity quantity) {
    Parts_reader reader(quantity);
    reader.Take(text);
    return reader.Finish();
}

Parts_reading Load_parts(const std::filesystem::path& file, Quantity quantity) {
    std::error_code code;
    if (std::filesystem::is_directory(file, code))
        return Parts_error{0, Open_failure(file, 0)};
    errno = 0;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return Parts_error{0, Open_failure(file, errno)};
    Parts_reader reader(quantity);
    std::string piece(64 * 1024, '\0');
    while (in) {
        in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
        if (!reader.Take(std::string_view(piece).substr(0, static_cast<std::size_t>(in.gcount()))))
            break;
    }
    if (in.bad())
        return Parts_error{0, "cannot be read: the read failed"};
    return reader.Finish();
}

} // namespace design
