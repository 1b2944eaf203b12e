#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace design {

// Writes `text` to `path` whole or not at all, as a careful editor saves:
// - into a temporary of a name that cannot exist yet (created exclusively, with a random part)
//   beside the file, renamed over it once every byte is on disk; on failure only that temporary
//   is removed;
// - through a symbolic link, as the shell's `>` does: the link stays and its target gets the text;
// - keeping the mode of the file it replaces;
// - straight into what is no plain file (a pipe, a terminal, a device), never replacing it.
// Gives the reason it could not, or nothing.
std::optional<std::string> Write_file_whole(const std::filesystem::path& path,
                                            const std::string& text);

// Whether two paths name one existing file, however spelled: "./", "..", symbolic links and hard
// links alike. False when either does not exist.
bool Same_file(const std::filesystem::path& a, const std::filesystem::path& b);

} // namespace design
