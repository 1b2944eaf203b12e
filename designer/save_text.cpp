#include "save_text.h"

#include "request/file_output.h"

#include <filesystem>

namespace designer {

// The design library's writer, as the command line's netlist: QSaveFile would replace a named
// pipe with a plain file, and the two faces would keep two sets of rules.
bool Save_text(const QString& path, const std::string& text) {
    return !design::Write_file_whole(std::filesystem::path(path.toStdU16String()), text);
}

} // namespace designer
