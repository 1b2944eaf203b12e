// Starts a program and reports how long it took to map its first window on the X display, and the
// peak resident memory it reached by then and shortly after:
//   timer555_map_probe PROGRAM [ARGS...]   prints "MILLISECONDS PEAK_RSS_KIB"
// The probe watches the root window for MapNotify, so it sees the window appear as the X server
// does, without a window manager or polling in between.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

using Clock = std::chrono::steady_clock;

struct Connection_closer {
    void operator()(xcb_connection_t* c) const { xcb_disconnect(c); }
};

// VmHWM: the most the process has held in memory at once.
long Peak_rss_kib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

// Milliseconds from start to the first MapNotify under the root, or -1 when the program ends
// first or 30 s pass.
double Wait_for_map(xcb_connection_t* connection, pid_t pid, Clock::time_point start) {
    pollfd display{xcb_get_file_descriptor(connection), POLLIN, 0};
    while (Clock::now() - start < std::chrono::seconds(30)) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
            std::free(event);
            if (mapped)
                return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        }
        if (xcb_connection_has_error(connection) || waitpid(pid, nullptr, WNOHANG) == pid)
            return -1;
        poll(&display, 1, 100);
    }
    return -1;
}

int Fail(const char* what) {
    std::fprintf(stderr, "timer555_map_probe: %s\n", what);
    return 1;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 2)
        return Fail("usage: timer555_map_probe PROGRAM [ARGS...]");

    // A server that has just said it listens may still refuse the first connection: a few tries,
    // before any time is taken.
    std::unique_ptr<xcb_connection_t, Connection_closer> connection;
    for (int attempt = 0; attempt < 50; ++attempt) {
        connection.reset(xcb_connect(nullptr, nullptr));
        if (!xcb_connection_has_error(connection.get()))
            break;
        usleep(100'000);
    }
    if (xcb_connection_has_error(connection.get()))
        return Fail("cannot open the display");
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection.get())).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection.get(), root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection.get());

    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid < 0)
        return Fail("fork failed");
    if (pid == 0) {
        execvp(argv[1], argv + 1);
        std::perror(argv[1]);
        _exit(127);
    }

    const double milliseconds = Wait_for_map(connection.get(), pid, start);
    if (milliseconds < 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return Fail("no window was mapped: the program ended, or 30 s passed");
    }
    // Let the first paint and the event loop settle before reading the peak.
    usleep(300'000);
    const long rss = Peak_rss_kib(pid);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    std::printf("%.3f %ld\n", milliseconds, rss);
    return 0;
}
