#include "request/file_output.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <system_error>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace design {
namespace {

namespace fs = std::filesystem;

std::string Reason(int error) {
    return std::generic_category().message(error != 0 ? error : EIO);
}

// The few descriptor calls, the same on both systems.
#ifdef _WIN32
int Open_new(const fs::path& path) {
    return _wopen(path.c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY, _S_IREAD | _S_IWRITE);
}
int Open_existing(const fs::path& path) {
    return _wopen(path.c_str(), _O_WRONLY | _O_TRUNC | _O_BINARY);
}
long Write_some(int fd, const char* data, std::size_t size) {
    return _write(fd, data, static_cast<unsigned>(std::min<std::size_t>(size, 1u << 30)));
}
int Close(int fd) {
    return _close(fd);
}
int Sync(int fd) {
    return _commit(fd);
}
#else
int Open_new(const fs::path& path) {
    return open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
}
int Open_existing(const fs::path& path) {
    return open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
}
long Write_some(int fd, const char* data, std::size_t size) {
    return static_cast<long>(write(fd, data, size));
}
int Close(int fd) {
    return close(fd);
}
int Sync(int fd) {
    // A pipe or a terminal cannot be synced, and need not be.
    return fsync(fd) == 0 || errno == EINVAL || errno == EROFS ? 0 : -1;
}
#endif

// Writes every byte and closes, giving the reason of the first failure.
std::optional<std::string> Write_and_close(int fd, const std::string& text, bool sync) {
    std::size_t done = 0;
    while (done < text.size()) {
        const long wrote = Write_some(fd, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0) {
            const int error = errno;
            Close(fd);
            return Reason(error);
        }
        done += static_cast<std::size_t>(wrote);
    }
    if (sync && Sync(fd) != 0) {
        const int error = errno;
        Close(fd);
        return Reason(error);
    }
    if (Close(fd) != 0)
        return Reason(errno);
    return std::nullopt;
}

// Where a chain of symbolic links ends, which need not exist yet: a dangling link is written
// through, as the shell's `>` creates its target. Nothing when the chain does not end.
std::optional<fs::path> Final_path(fs::path path) {
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(path, error)))
            return path;
        const fs::path target = fs::read_symlink(path, error);
        if (error)
            return std::nullopt;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return std::nullopt;
}

// The system's names for open files and devices (/dev/stdout, /proc/self/fd/1) are written as
// they are: renaming over what they lead to would cut it from whoever holds it open.
bool System_name(const fs::path& path) {
    const std::string text = path.generic_string();
    return text.starts_with("/dev/") || text.starts_with("/proc/");
}

// A name beside `final` that no one has chosen: the file's own name, a random part, ".tmp".
fs::path Temporary_name(const fs::path& final, std::mt19937_64& random) {
    static constexpr char Digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string part;
    for (int i = 0; i < 10; ++i)
        part += Digits[random() % 36];
    fs::path name = ".";
    name += final.filename();
    name += "." + part + ".tmp";
    return final.parent_path() / name;
}

} // namespace

std::optional<std::string> Write_file_whole(const fs::path& path, const std::string& text) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (fs::is_directory(status))
        return "it is a folder";
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        const int fd = Open_existing(path);
        return fd < 0 ? std::optional(Reason(errno)) : Write_and_close(fd, text, false);
    }
    const auto final = Final_path(path);
    if (!final)
        return Reason(ELOOP);
    if (System_name(path) || System_name(*final)) {
        const int fd = fs::exists(status) ? Open_existing(path) : Open_new(path);
        return fd < 0 ? std::optional(Reason(errno)) : Write_and_close(fd, text, false);
    }

#ifndef _WIN32
    // A file its owner made read-only stays as it is, as the shell's `>` leaves it.
    if (fs::exists(status) && access(final->c_str(), W_OK) != 0)
        return Reason(errno);
#endif
    std::mt19937_64 random(
        std::random_device{}() ^
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    fs::path temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = Temporary_name(*final, random);
        fd = Open_new(temporary);
        if (fd < 0 && errno != EEXIST)
            return Reason(errno);
    }
    if (fd < 0)
        return Reason(EEXIST);
#ifndef _WIN32
    // The file replaced keeps its permissions; a new one gets what the umask leaves.
    struct stat existing {};
    if (stat(final->c_str(), &existing) == 0 && S_ISREG(existing.st_mode))
        fchmod(fd, existing.st_mode & 07777);
#endif
    if (auto failure = Write_and_close(fd, text, true)) {
        fs::remove(temporary, error);
        return failure;
    }
    fs::rename(temporary, *final, error);
    if (error) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return error.message();
    }
    return std::nullopt;
}

bool Same_file(const fs::path& a, const fs::path& b) {
    std::error_code error;
    return fs::equivalent(a, b, error) && !error;
}

} // namespace design
