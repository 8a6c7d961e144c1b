// Measures one start of a program from the outside, on an X server of its own (Xvfb): the
// time from launch until its top-level window is mapped, the time until that window shows
// its first painted pixels, and the program's resident memory a little after that.
//
//   startup_watcher [--settle MS] [--timeout MS] PROGRAM [ARGUMENT...]
//
// The program runs in the current folder with the current environment (DISPLAY and
// QT_QPA_PLATFORM=xcb are the caller's to set) and is stopped again afterwards. Prints one
// line: "map_ms paint_ms rss_kb", or a message on standard error and exit status 1.
//
// The window counts as painted once its pixel at (1, 1), on the menu bar, is no longer black.
// Qt's windows have no background of their own, so until the first paint they show the
// server's root window, which must therefore be black (Xvfb -br). Nothing in the program is
// touched: the watcher only listens to the server and reads /proc.
#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

[[noreturn]] void fail(const std::string& message) {
    std::fprintf(stderr, "startup_watcher: %s\n", message.c_str());
    std::exit(1);
}

// The resident set of a process in kilobytes, from /proc/PID/status.
long residentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

bool exited(pid_t pid) {
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == pid;
}

void stop(pid_t pid) {
    kill(pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (exited(pid)) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// Whether the window's pixel at (1, 1) is anything but black.
bool painted(xcb_connection_t* x, xcb_window_t window) {
    std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> image(
        xcb_get_image_reply(x, xcb_get_image(x, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 1, 1, 1, 1, ~0u),
                            nullptr),
        &std::free);
    if (!image) return false;
    const uint8_t* data = xcb_get_image_data(image.get());
    const int length = xcb_get_image_data_length(image.get());
    // 24-bit colour in 32-bit pixels: the fourth byte is padding.
    for (int i = 0; i < std::min(length, 3); ++i)
        if (data[i] != 0) return true;
    return false;
}

} // namespace

int main(int argc, char* argv[]) {
    int settleMs = 500;
    int timeoutMs = 30000;
    int first = 1;
    for (; first + 1 < argc; first += 2) {
        if (std::strcmp(argv[first], "--settle") == 0)
            settleMs = std::atoi(argv[first + 1]);
        else if (std::strcmp(argv[first], "--timeout") == 0)
            timeoutMs = std::atoi(argv[first + 1]);
        else
            break;
    }
    if (first >= argc) fail("usage: startup_watcher [--settle MS] [--timeout MS] PROGRAM [ARG...]");

    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) fail("cannot connect to the X server (DISPLAY)");
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
    // A round trip, so that the server listens before the program starts.
    free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));

    const Clock::time_point launch = Clock::now();
    const pid_t pid = fork();
    if (pid < 0) fail("fork failed");
    if (pid == 0) {
        execvp(argv[first], argv + first);
        std::fprintf(stderr, "startup_watcher: cannot run %s\n", argv[first]);
        _exit(127);
    }

    std::optional<xcb_window_t> window;
    double mapMs = 0;
    pollfd server{xcb_get_file_descriptor(x), POLLIN, 0};
    while (!window) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(x)) {
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
                if (!map->override_redirect && !window) {
                    window = map->window;
                    mapMs = msSince(launch);
                }
            }
            std::free(event);
        }
        if (window) break;
        if (xcb_connection_has_error(x)) fail("lost the X server");
        if (exited(pid)) fail(std::string(argv[first]) + " ended before showing a window");
        if (msSince(launch) > timeoutMs) {
            stop(pid);
            fail("no window within the time-out");
        }
        poll(&server, 1, 10);
    }

    double paintMs = 0;
    for (;;) {
        if (painted(x, *window)) {
            paintMs = msSince(launch);
            break;
        }
        if (exited(pid)) fail(std::string(argv[first]) + " ended before painting");
        if (msSince(launch) > timeoutMs) {
            stop(pid);
            fail("no painted window within the time-out");
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }

    std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
    const long rss = residentKb(pid);
    stop(pid);
    xcb_disconnect(x);
    std::printf("%.1f %.1f %ld\n", mapMs, paintMs, rss);
    return 0;
}
