#include "run.h"

#include "command_line.h"
#include "reports.h"

namespace cli {

int Run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    const Reading reading = Read_command_line(arguments);
    if (const auto* help = std::get_if<Help>(&reading)) {
        out << help->text << (help->text.ends_with('\n') ? "" : "\n");
        return 0;
    }
    if (const auto* refusal = std::get_if<Refusal>(&reading)) {
        err << "timer555-cli: " << refusal->message << '\n';
        return 2;
    }
    const Results results = Compute(std::get<Request>(reading));
    switch (results.request.output) {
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
    out.flush();
    return out ? 0 : 1;
}

} // namespace cli
