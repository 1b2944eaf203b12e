#include "run.h"

#include "command_line.h"
#include "json_report.h"
#include "printable_text.h"
#include "reports.h"
#include "results.h"
#include "spice_netlist.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace cli {
namespace {

// Writes the text, checking every byte arrived.
std::optional<std::string> Write_to(const std::filesystem::path& path, const std::string& text) {
    errno = 0;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (file)
        file << text << std::flush;
    if (file)
        file.close();
    if (file)
        return std::nullopt;
    return std::generic_category().message(errno ? errno : EIO);
}

// Writes a file whole or not at all: into a neighbour first, renamed over the file once every
// byte is written. What is not a plain file (a device, a pipe) is written to as it is, never
// replaced. Gives the reason it could not, or nothing.
std::optional<std::string> Write_whole(const std::string& path, const std::string& text) {
    const std::filesystem::path target(path);
    std::error_code error;
    if (std::filesystem::exists(target, error) && !std::filesystem::is_regular_file(target, error))
        return Write_to(target, text);
    const std::filesystem::path part(path + ".part");
    if (auto failure = Write_to(part, text)) {
        std::filesystem::remove(part, error);
        return failure;
    }
    std::filesystem::rename(part, target, error);
    if (error) {
        std::filesystem::remove(part, error);
        return error.message();
    }
    return std::nullopt;
}

// The netlist of the analysed parts, or of the best found.
std::optional<std::string> Netlist(const design::Results& results) {
    if (!results.astable.empty())
        return design::Spice_netlist(results.astable.front().analysis);
    if (!results.monostable.empty())
        return design::Spice_netlist(results.monostable.front().analysis);
    return std::nullopt;
}

} // namespace

int Run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    const Reading reading = Read_command_line(arguments);
    if (const auto* refusal = std::get_if<Refusal>(&reading)) {
        err << "timer555-cli: " << refusal->message << '\n';
        return 2;
    }
    errno = 0;
    if (const auto* help = std::get_if<Help>(&reading)) {
        out << help->text << (help->text.ends_with('\n') ? "" : "\n");
    } else {
        const auto& command = std::get<Command>(reading);
        const design::Results results = design::Compute(command.request);
        switch (command.output) {
        case Output::Text:
            Write_text(results, out);
            break;
        case Output::Csv:
            Write_csv(results, out);
            break;
        case Output::Json:
            out << design::Json_report(results);
            break;
        }
        if (command.spice_file) {
            const auto netlist = Netlist(results);
            const auto failure = netlist ? Write_whole(*command.spice_file, *netlist)
                                         : std::optional<std::string>("no parts were found");
            if (failure) {
                out.flush();
                err << "timer555-cli: cannot write the SPICE netlist "
                    << design::Quoted(*command.spice_file, design::Most_path_characters) << ": "
                    << *failure << '\n';
                return 1;
            }
        }
    }
    // Output that did not arrive is a failure, never a success: a full disk, a closed pipe.
    out.flush();
    if (out)
        return 0;
    const int error = errno;
    err << "timer555-cli: cannot write the output: "
        << (error != 0 ? std::generic_category().message(error) : "the output stream failed")
        << '\n';
    return 1;
}

} // namespace cli
