#include "run.h"

#include "command_line.h"
#include "reports.h"
#include "results.h"

#include <cerrno>
#include <system_error>

namespace cli {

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
            Write_json(results, out);
            break;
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
