#pragma once

#include <QString>

#include <string>

namespace designer {

// Writes the text to the file whole or not at all, as design::Write_file_whole does: a failure
// leaves what was there, a link is written through, a replaced file keeps its mode.
bool Save_text(const QString& path, const std::string& text);

} // namespace designer
