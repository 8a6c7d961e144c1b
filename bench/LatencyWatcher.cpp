// Measures what a user feels while dragging: the time from a pointer move to the moved
// element's pixels on the screen, for the editor and for a bare QWidget (bench/BareDrag.cpp)
// in the same run, on an X server of its own (Xvfb on a free display).
//
//   latency_watcher [--rounds N] [--moves N] [--step PX] [--settle MS] [--timeout MS]
//                   [--target RATIO] [--log FILE] [--verbose]
//                   WORK_FOLDER EDITOR DRAWING BARE [ARG...]
//
// Each round starts both programs one after the other, in alternating order so that a drift
// of the machine's load weighs on both alike. In each start the watcher finds the grey
// element (192, 192, 192) in the window, presses the button on it through XTest, and moves
// the pointer `step` pixels right and back again, one move at a time: it notes the time, sends
// the motion, and reads back a one-row strip across the element's left edge (GetImage) until
// the edge's red (255, 0, 0, the selected element's colour) stands elsewhere. A few moves at
// the start of each drag are not counted. Prints the medians, their ratio and the target;
// --verbose prints each move on standard error as well.
//
// The programs start in WORK_FOLDER with a fresh state folder each (XDG_STATE_HOME), with
// DISPLAY and QT_QPA_PLATFORM=xcb set; their output and the server's go to the log.
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Children.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void sleepMs(double ms) {
    std::this_thread::sleep_for(std::chrono::microseconds(static_cast<long>(ms * 1000)));
}

struct Options {
    int rounds = 5;
    int moves = 40;
    int warmUp = 4;
    int step = 40;
    int settleMs = 20;
    int timeoutMs = 3000;
    double target = 1.2;
    bool verbose = false;
    std::string work, editor, drawing;
    std::vector<std::string> bare;
};

constexpr uint32_t kGrey = 0xC0C0C0, kRed = 0xFF0000;

// One read-back of a rectangle of a window: 0xRRGGBB per pixel, row by row.
struct Strip {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

struct Screen {
    xcb_connection_t* x = nullptr;
    xcb_window_t root = 0;
};

// The screen must be 24-bit colour in 32-bit little-endian pixels, as the watcher's own Xvfb
// gives it; the strips are read in that form.
void checkPixelFormat(xcb_connection_t* x) {
    const xcb_setup_t* setup = xcb_get_setup(x);
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) fail("the screen is not LSB first");
    const uint8_t depth = xcb_setup_roots_iterator(setup).data->root_depth;
    for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
        if (f.data->depth == depth && f.data->bits_per_pixel == 32 && depth == 24) return;
    fail("the screen is not 24-bit colour in 32-bit pixels");
}

std::optional<Strip> read(const Screen& s, xcb_window_t window, int x, int y, int w, int h) {
    std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> image(
        xcb_get_image_reply(s.x,
                            xcb_get_image(s.x, XCB_IMAGE_FORMAT_Z_PIXMAP, window,
                                          static_cast<int16_t>(x), static_cast<int16_t>(y),
                                          static_cast<uint16_t>(w), static_cast<uint16_t>(h), ~0u),
                            nullptr),
        &std::free);
    if (!image) return std::nullopt;
    const int length = xcb_get_image_data_length(image.get());
    if (length < w * h * 4) return std::nullopt;
    Strip strip{w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h)};
    std::memcpy(strip.pixels.data(), xcb_get_image_data(image.get()), strip.pixels.size() * 4);
    for (uint32_t& p : strip.pixels)
        p &= 0xFFFFFF;
    return strip;
}

struct Box {
    int left = 0, top = 0, right = 0, bottom = 0; // inclusive
    bool operator==(const Box&) const = default;
};

// The grey element: the longest grey run of any row, and the grey run down through a point a
// quarter along it (away from the element's number in its middle).
std::optional<Box> findElement(const Strip& image) {
    int bestRow = -1, bestLeft = 0, bestLength = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width;) {
            if (image.at(x, y) != kGrey) {
                ++x;
                continue;
            }
            const int from = x;
            while (x < image.width && image.at(x, y) == kGrey)
                ++x;
            if (x - from > bestLength) {
                bestRow = y;
                bestLeft = from;
                bestLength = x - from;
            }
        }
    }
    if (bestLength < 30) return std::nullopt;
    const int column = bestLeft + bestLength / 4;
    int top = bestRow, bottom = bestRow;
    while (top > 0 && image.at(column, top - 1) == kGrey)
        --top;
    while (bottom + 1 < image.height && image.at(column, bottom + 1) == kGrey)
        ++bottom;
    if (bottom - top < 20) return std::nullopt;
    return Box{bestLeft, top, bestLeft + bestLength - 1, bottom};
}

std::optional<int> leftmostRed(const Strip& strip) {
    for (int x = 0; x < strip.width; ++x)
        for (int y = 0; y < strip.height; ++y)
            if (strip.at(x, y) == kRed) return x;
    return std::nullopt;
}

void fake(const Screen& s, uint8_t type, uint8_t detail, int x = 0, int y = 0) {
    xcb_test_fake_input(s.x, type, detail, XCB_CURRENT_TIME, s.root, static_cast<int16_t>(x),
                        static_cast<int16_t>(y), 0);
    xcb_flush(s.x);
}

// The first top-level window the program maps.
xcb_window_t awaitWindow(const Screen& s, pid_t pid, const std::string& name, int timeoutMs) {
    const Clock::time_point start = Clock::now();
    pollfd server{xcb_get_file_descriptor(s.x), POLLIN, 0};
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(s.x)) {
            std::optional<xcb_window_t> window;
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
                if (!map->override_redirect) window = map->window;
            }
            std::free(event);
            if (window) return *window;
        }
        if (xcb_connection_has_error(s.x)) fail("lost the X server");
        if (childEnded(pid)) fail(name + " ended before showing a window (see the log)");
        if (msSince(start) > timeoutMs) fail(name + " showed no window within the time-out");
        poll(&server, 1, 10);
    }
}

// The element once it has stood still for a fifth of a second, in window coordinates, and
// the window's width.
std::pair<Box, int> awaitElement(const Screen& s, xcb_window_t window, pid_t pid,
                                 const std::string& name, int timeoutMs) {
    const Clock::time_point start = Clock::now();
    std::optional<Box> last;
    int steady = 0;
    for (;;) {
        std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
            xcb_get_geometry_reply(s.x, xcb_get_geometry(s.x, window), nullptr), &std::free);
        if (!geometry) fail(name + "'s window went away");
        std::optional<Box> box;
        if (auto image = read(s, window, 0, 0, geometry->width, geometry->height))
            box = findElement(*image);
        steady = box && box == last ? steady + 1 : 0;
        last = box;
        if (steady >= 10) return {*box, geometry->width};
        if (childEnded(pid)) fail(name + " ended before showing the element (see the log)");
        if (msSince(start) > timeoutMs) fail(name + " showed no grey element within the time-out");
        sleepMs(20);
    }
}

// One start of a program: the latencies of its counted moves, in milliseconds.
void measure(const Screen& s, const Options& o, const std::string& name,
             const std::vector<std::string>& argv, std::vector<double>& latencies) {
    std::string state = o.work + "/state.XXXXXX";
    if (!mkdtemp(state.data())) fail("cannot make a state folder in " + o.work);
    const pid_t pid = startChild(argv, {"XDG_STATE_HOME=" + state});
    const xcb_window_t window = awaitWindow(s, pid, name, 30000);
    const auto [element, windowWidth] = awaitElement(s, window, pid, name, 30000);
    std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> origin(
        xcb_translate_coordinates_reply(s.x, xcb_translate_coordinates(s.x, window, s.root, 0, 0),
                                        nullptr),
        &std::free);
    if (!origin) fail(name + "'s window went away");
    // The press a quarter in and half down; the strip a quarter down, from a little left of
    // the edge to beyond where the step takes it, which snapping to the grid may make up to a
    // grid step longer.
    const int pressX = element.left + (element.right - element.left) / 4;
    const int pressY = (element.top + element.bottom) / 2;
    const int stripY = element.top + (element.bottom - element.top) / 4;
    const int stripX = std::max(0, element.left - 16);
    const int stripWidth = std::min(16 + 3 * o.step, windowWidth - stripX);
    if (stripWidth < 16 + o.step) fail(name + "'s element is too near the window's right edge");
    if (o.verbose)
        std::fprintf(stderr, "%s: element at %d,%d to %d,%d in the window, strip at %d,%d\n",
                     name.c_str(), element.left, element.top, element.right, element.bottom, stripX,
                     stripY);
    fake(s, XCB_MOTION_NOTIFY, 0, origin->dst_x + pressX, origin->dst_y + pressY);
    sleepMs(50);
    fake(s, XCB_BUTTON_PRESS, 1);
    sleepMs(50);
    auto strip = [&] {
        auto got = read(s, window, stripX, stripY, stripWidth, 1);
        if (!got) fail(name + "'s window could not be read");
        return leftmostRed(*got);
    };
    // Where the edge stands with the pointer out and back, learnt in the moves not counted:
    // the first move also starts the drag, which may show the element red where it was.
    std::optional<int> settled[2];
    unsigned jitter = 12345;
    // An even count, so that the drag ends where it began.
    const int total = (o.warmUp + o.moves + 1) / 2 * 2;
    for (int i = 0; i < total; ++i) {
        const int way = i % 2; // 0 out, 1 back
        const bool counted = i >= o.warmUp;
        const int x = pressX + (way == 0 ? o.step : 0);
        const std::optional<int> before = strip();
        if (counted && (!settled[way] || settled[way] == before))
            fail(name + "'s element stands in the same place with the pointer out and back");
        const Clock::time_point sent = Clock::now();
        fake(s, XCB_MOTION_NOTIFY, 0, origin->dst_x + x, origin->dst_y + pressY);
        std::optional<int> now;
        for (;;) {
            now = strip();
            if (now && (counted ? now == settled[way] : now != before)) break;
            if (msSince(sent) > o.timeoutMs) {
                fake(s, XCB_BUTTON_RELEASE, 1);
                fail(name + "'s element did not move within " + std::to_string(o.timeoutMs) +
                     " ms of pointer move " + std::to_string(i + 1));
            }
            if (childEnded(pid)) fail(name + " ended during the drag (see the log)");
        }
        const double ms = msSince(sent);
        if (counted) latencies.push_back(ms);
        if (o.verbose)
            std::fprintf(stderr, "%s move %d to %d: edge %d to %d after %.3f ms\n", name.c_str(),
                         i + 1, x, before.value_or(-1), *now, ms);
        if (!counted) {
            sleepMs(100);
            settled[way] = strip();
            continue;
        }
        // A little jitter, so that the moves do not fall into step with any timer.
        jitter = jitter * 1103515245u + 12345u;
        sleepMs(o.settleMs + (jitter >> 16) % 5);
    }
    fake(s, XCB_BUTTON_RELEASE, 1);
    sleepMs(50);
    stopChild(pid);
}

double quantile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    const double at = q * static_cast<double>(v.size() - 1);
    const size_t low = static_cast<size_t>(at);
    const size_t high = std::min(low + 1, v.size() - 1);
    return v[low] + (v[high] - v[low]) * (at - static_cast<double>(low));
}

// Xvfb on the first free display it finds (-displayfd), black (-br), listening on no network.
int startServer() {
    int display[2];
    if (pipe(display) != 0) fail("pipe failed");
    const std::string fd = std::to_string(display[1]);
    startChild(
        {"Xvfb", "-displayfd", fd, "-screen", "0", "1280x1024x24", "-br", "-nolisten", "tcp"}, {},
        display[1]);
    close(display[1]);
    std::string number;
    pollfd in{display[0], POLLIN, 0};
    const Clock::time_point start = Clock::now();
    while (number.find('\n') == std::string::npos && msSince(start) < 20000) {
        if (poll(&in, 1, 100) <= 0) continue;
        char c[16];
        const ssize_t got = ::read(display[0], c, sizeof c);
        if (got <= 0) break;
        number.append(c, static_cast<size_t>(got));
    }
    close(display[0]);
    if (number.find('\n') == std::string::npos) fail("Xvfb did not start (see the log)");
    return std::stoi(number);
}

Options parse(int argc, char* argv[]) {
    Options o;
    int i = 1;
    auto number = [&](const char* flag) {
        if (i + 1 >= argc) fail(std::string(flag) + " needs a value");
        return std::atof(argv[++i]);
    };
    for (; i < argc && std::strncmp(argv[i], "--", 2) == 0; ++i) {
        const std::string flag = argv[i];
        if (flag == "--rounds")
            o.rounds = static_cast<int>(number("--rounds"));
        else if (flag == "--moves")
            o.moves = static_cast<int>(number("--moves"));
        else if (flag == "--step")
            o.step = static_cast<int>(number("--step"));
        else if (flag == "--settle")
            o.settleMs = static_cast<int>(number("--settle"));
        else if (flag == "--timeout")
            o.timeoutMs = static_cast<int>(number("--timeout"));
        else if (flag == "--target")
            o.target = number("--target");
        else if (flag == "--verbose")
            o.verbose = true;
        else if (flag == "--log") {
            if (i + 1 >= argc) fail("--log needs a file");
            logChildrenTo(argv[++i]);
        } else
            fail("unknown option " + flag);
    }
    if (argc - i < 4)
        fail("usage: latency_watcher [--rounds N] [--moves N] [--step PX] [--settle MS] "
             "[--timeout MS] [--target RATIO] [--log FILE] [--verbose] WORK_FOLDER EDITOR DRAWING "
             "BARE "
             "[ARG...]");
    o.work = argv[i];
    o.editor = argv[i + 1];
    o.drawing = argv[i + 2];
    o.bare.assign(argv + i + 3, argv + argc);
    if (o.rounds < 1 || o.moves < 1 || o.step < 8 || o.step > 400 || o.timeoutMs < 1)
        fail("rounds and moves must be at least 1, the step 8 to 400 pixels");
    return o;
}

} // namespace

int main(int argc, char* argv[]) {
    const Options o = parse(argc, argv);
    if (chdir(o.work.c_str()) != 0) fail("cannot enter " + o.work);
    // Appended rather than added, which g++ 12 takes for an overlapping copy (-Wrestrict).
    std::string display = ":";
    display += std::to_string(startServer());
    setenv("DISPLAY", display.c_str(), 1);
    if (o.verbose) std::fprintf(stderr, "Xvfb on %s\n", display.c_str());
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    Screen s;
    s.x = xcb_connect(display.c_str(), nullptr);
    if (xcb_connection_has_error(s.x)) fail("cannot connect to Xvfb on " + display);
    const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(s.x, &xcb_test_id);
    if (!xtest || !xtest->present) fail("the X server has no XTEST extension");
    checkPixelFormat(s.x);
    s.root = xcb_setup_roots_iterator(xcb_get_setup(s.x)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(s.x, s.root, XCB_CW_EVENT_MASK, &mask);
    std::free(xcb_get_input_focus_reply(s.x, xcb_get_input_focus(s.x), nullptr));

    std::vector<double> editor, bare;
    for (int round = 0; round < o.rounds; ++round) {
        for (int turn = 0; turn < 2; ++turn) {
            if ((turn == 0) == (round % 2 == 0))
                measure(s, o, "the editor", {o.editor, o.drawing}, editor);
            else
                measure(s, o, "the bare widget", o.bare, bare);
        }
    }
    xcb_disconnect(s.x);
    stopAllChildren();

    const double editorMs = quantile(editor, 0.5), bareMs = quantile(bare, 0.5);
    const double ratio = editorMs / bareMs;
    std::printf("Pointer move to moved pixels under Xvfb, %d rounds of %d moves of %d px per "
                "program, alternating (ms):\n",
                o.rounds, o.moves, o.step);
    std::printf("%-14s %8s %8s %8s %8s\n", "program", "median", "10%", "90%", "max");
    for (const auto& [label, v] : {std::pair{"editor", &editor}, std::pair{"bare QWidget", &bare}})
        std::printf("%-14s %8.2f %8.2f %8.2f %8.2f\n", label, quantile(*v, 0.5), quantile(*v, 0.1),
                    quantile(*v, 0.9), quantile(*v, 1.0));
    std::printf("editor over bare widget: %.2fx (target <= %.1fx: %s)\n", ratio, o.target,
                ratio <= o.target ? "met" : "MISSED");
    return 0;
}
