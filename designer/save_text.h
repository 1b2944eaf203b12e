#pragma once

#include <QString>

#include <string>

namespace designer {

// Writes the text to the file whole or not at all: a failure leaves what was there.
bool Save_text(const QString& path, const std::string& text);

} // namespace designer
