// Starts a program, times exec until its top-level window is mapped and shows a
// red pixel in a given rectangle, closes that window and reports peak memory.
// Prints one line: "<milliseconds> <peak resident KiB> <CPU milliseconds of the whole run>".
#include "x11/ask_to_close.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int windowWidth = 1290;
constexpr int windowHeight = 750;
// Where both programs paint red text: the heading's box in window coordinates.
constexpr int probeX = 150, probeY = 30, probeWidth = 520, probeHeight = 30;
constexpr auto pollInterval = std::chrono::milliseconds(1);
constexpr auto giveUpAfter = std::chrono::seconds(20);

bool isRed(unsigned long pixel, const XImage* image)
{
    const auto channel = [pixel](unsigned long mask) {
        unsigned long v = pixel & mask;
        while (mask && !(mask & 1)) {
            mask >>= 1;
            v >>= 1;
        }
        return static_cast<int>(v * 255 / mask);
    };
    return channel(image->red_mask) >= 170 && channel(image->green_mask) <= 90
           && channel(image->blue_mask) <= 90;
}

bool showsRed(Display* display, Window window)
{
    XImage* image = XGetImage(display, window, probeX, probeY, probeWidth, probeHeight, AllPlanes,
                              ZPixmap);
    if (!image)
        return false;
    bool found = false;
    for (int y = 0; y < probeHeight && !found; ++y) {
        const char* row = image->data + static_cast<long>(y) * image->bytes_per_line;
        for (int x = 0; x < probeWidth && !found; ++x) {
            // 32-bit pixels read in place; other depths through Xlib.
            unsigned long pixel = 0;
            if (image->bits_per_pixel == 32)
                std::memcpy(&pixel, row + 4 * x, 4);
            else
                pixel = XGetPixel(image, x, y);
            found = isRed(pixel, image);
        }
    }
    XDestroyImage(image);
    return found;
}

// XGetImage on a window that has just gone away raises BadMatch; that is not fatal here.
int ignoreErrors(Display*, XErrorEvent*)
{
    return 0;
}

// Waits for the child to end, killing it when it outlives `patience`; returns its usage.
rusage reap(pid_t pid, std::chrono::milliseconds patience, bool& ended)
{
    const auto deadline = Clock::now() + patience;
    int status = 0;
    rusage usage{};
    for (;;) {
        const pid_t r = wait4(pid, &status, WNOHANG, &usage);
        if (r == pid) {
            ended = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            return usage;
        }
        if (Clock::now() > deadline) {
            kill(pid, SIGKILL);
            wait4(pid, &status, 0, &usage);
            ended = false;
            return usage;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fputs("usage: startup_probe PROGRAM [ARG...]\n", stderr);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fputs("startup_probe: cannot open the display\n", stderr);
        return 1;
    }
    XSetErrorHandler(ignoreErrors);
    const Window root = DefaultRootWindow(display);
    // Watching before the spawn, so the map cannot be missed.
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const auto start = Clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[1], nullptr, nullptr, argv + 1, environ) != 0) {
        std::fprintf(stderr, "startup_probe: cannot start %s: %s\n", argv[1], std::strerror(errno));
        return 1;
    }

    Window window = 0;
    bool painted = false;
    while (!painted && Clock::now() - start < giveUpAfter) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != MapNotify || window)
                continue;
            XWindowAttributes attributes;
            if (XGetWindowAttributes(display, event.xmap.window, &attributes)
                && attributes.width == windowWidth && attributes.height == windowHeight)
                window = event.xmap.window;
        }
        if (window && showsRed(display, window)) {
            painted = true;
            break;
        }
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            std::fprintf(stderr, "startup_probe: %s ended before painting\n", argv[1]);
            return 1;
        }
        std::this_thread::sleep_for(pollInterval);
    }
    const auto elapsed = Clock::now() - start;

    if (window)
        askToClose(display, window);
    bool endedCleanly = false;
    const rusage usage = reap(pid, std::chrono::seconds(painted ? 10 : 0), endedCleanly);
    XCloseDisplay(display);
    if (!painted) {
        std::fprintf(stderr, "startup_probe: %s showed no painted %dx%d window\n", argv[1],
                     windowWidth, windowHeight);
        return 1;
    }
    if (!endedCleanly) {
        std::fprintf(stderr, "startup_probe: %s did not end cleanly when closed\n", argv[1]);
        return 1;
    }
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    std::printf("%.3f %ld %.1f\n", std::chrono::duration<double, std::milli>(elapsed).count(),
                usage.ru_maxrss, ms(usage.ru_utime) + ms(usage.ru_stime));
    return 0;
}
