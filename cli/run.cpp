/*
 * Carries a command line from its arguments to an exit status. Reading yields a refusal, help or a
 * command; a command is computed once, and its results feed both the netlist and the report. Files
 * are written before the report, so a failure there returns 1 with no table printed. Whatever goes
 * to `out` ends at one flush, which decides between 0 and 1.
 */
#include "run.h"

#include "command_line.h"
#include "reports.h"
#include "reports/json_report.h"
#include "reports/result_rows.h"
#include "request/design_file.h"
#include "request/file_output.h"
#include "values/printable_text.h"

#include <cerrno>
#include <cstring>
#include <system_error>

namespace cli {
namespace {

// The netlist of the analysed parts, or of the best found.
std::optional<std::string> Netlist(const design::Results& results) {
    // A search may find nothing, and row 0 must exist before it is asked for; Run words the empty
    // result as a failure.
    if (design::Row_count(results) == 0)
        return std::nullopt;
    return design::Row_netlist(results, 0);
}

} // namespace

int Run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    const Reading reading = Read_command_line(arguments);
    if (const auto* refusal = std::get_if<Refusal>(&reading)) {
        err << "timer555-cli: " << refusal->message << '\n';
        return 2;
    }
    // Library calls do not reset errno when they succeed, so it is cleared here: a nonzero value
    // at the end arose after this point.
    errno = 0;
    if (const auto* help = std::get_if<Help>(&reading)) {
        out << help->text << (help->text.ends_with('\n') ? "" : "\n");
    } else {
        const auto& command = std::get<Command>(reading);
        const design::Results results = design::Compute(command.request);
        // The netlist first: a reader that stops reading the table early must not cost it.
        const bool netlist_out = command.spice_file == Standard_output;
        if (command.spice_file) {
            const auto netlist = Netlist(results);
            std::optional<std::string> failure;
            if (!netlist)
                failure = "no parts were found";
            else if (netlist_out)
                out << *netlist;
            else
                failure = design::Write_file_whole(*command.spice_file, *netlist);
            if (failure) {
                err << "timer555-cli: cannot write the SPICE netlist "
                    << design::Quoted(*command.spice_file, design::Most_path_characters) << ": "
                    << *failure << '\n';
                return 1;
            }
        }
        // Written from the command's entries, not from the results: a search that found nothing
        // still saves its design, unless a netlist was asked for too and has already failed.
        if (command.save_design) {
            if (const auto failure = design::Write_file_whole(
                    *command.save_design, design::Design_text(command.entries))) {
                err << "timer555-cli: cannot write the design "
                    << design::Quoted(*command.save_design, design::Most_path_characters) << ": "
                    << *failure << '\n';
                return 1;
            }
        }
        // A netlist sent to `out` takes the report's place, so that its reader gets no table mixed
        // in.
        if (!netlist_out) {
            switch (command.output) {
            case Output::Text:
                Write_text(results, out);
                break;
            case Output::Csv:
                out << design::Results_csv(results);
                break;
            case Output::Json:
                out << design::Json_report(results);
                break;
            }
        }
    }
    // Output that did not arrive is a failure, never a success: a full disk, a closed pipe.
    out.flush();
    // The stream stays failed after any write that went wrong, so this catches the earlier ones as
    // well as the flush.
    if (out)
        return 0;
    // Copied before anything goes to `err`, as that writing may change errno.
    const int error = errno;
    err << "timer555-cli: cannot write the output: "
        << (error != 0 ? std::generic_category().message(error) : "the output stream failed")
        << '\n';
    return 1;
}

} // namespace cli
