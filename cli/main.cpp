#include "run.h"

#include <iostream>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace {

// A Windows console shows what the program writes as UTF-8 ("µs", "Ω"), and standard output
// passes the CSV's CRLF line ends through as written rather than as CR CR LF. The console's code
// page is given back at exit, as the user's other programs expect it.
class Windows_console {
public:
    Windows_console() : code_page_(GetConsoleOutputCP()) {
        SetConsoleOutputCP(CP_UTF8);
        _setmode(_fileno(stdout), _O_BINARY);
    }
    ~Windows_console() {
        std::cout.flush();
        if (code_page_ != 0)
            SetConsoleOutputCP(code_page_);
    }
    Windows_console(const Windows_console&) = delete;
    Windows_console& operator=(const Windows_console&) = delete;

private:
    UINT code_page_;
};

} // namespace
#endif

int main(int argc, char* argv[]) {
#ifdef _WIN32
    const Windows_console console;
#endif
    return cli::Run({argv + 1, argv + argc}, std::cout, std::cerr);
}
