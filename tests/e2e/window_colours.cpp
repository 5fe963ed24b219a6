// Counts the colours in a rectangle of an X window, as the screen shows them.
// Prints one line per colour, "#rrggbb count", most frequent first.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>
#include <vector>

namespace {

// Takes the channel's bits from the pixel, shifts value and mask down together until the mask's
// lowest set bit is bit 0, then scales by the mask's maximum: with mask 0xf800 and pixel 0xf800, v
// and mask both end as 31, giving 255.
int channel(unsigned long pixel, unsigned long mask)
{
    unsigned long v = pixel & mask;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        v >>= 1;
    }
    // A channel narrower than eight bits is spread over 0 to 255: 16 of 31 gives 16*255/31 = 131.
    return static_cast<int>(v * 255 / mask);
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 6) {
        std::fputs("usage: window_colours WINDOW_ID X Y WIDTH HEIGHT\n", stderr);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fputs("window_colours: cannot open the display\n", stderr);
        return 1;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);
    const int x = std::atoi(argv[2]), y = std::atoi(argv[3]);
    const unsigned width = std::strtoul(argv[4], nullptr, 0),
                   height = std::strtoul(argv[5], nullptr, 0);
    XImage* image = XGetImage(display, window, x, y, width, height, AllPlanes, ZPixmap);
    if (!image) {
        std::fputs("window_colours: the rectangle is not inside the window\n", stderr);
        return 1;
    }
    std::map<unsigned, long> counts;
    for (unsigned row = 0; row < height; ++row) {
        for (unsigned column = 0; column < width; ++column) {
            const unsigned long pixel = XGetPixel(image, static_cast<int>(column),
                                                  static_cast<int>(row));
            // Packs the three scaled channels as 0xrrggbb, the form the "#%06x" print expects.
            const unsigned rgb = channel(pixel, image->red_mask) << 16
                                 | channel(pixel, image->green_mask) << 8
                                 | channel(pixel, image->blue_mask);
            ++counts[rgb];
        }
    }
    // The image and display can go now: the counts hold all that is printed.
    XDestroyImage(image);
    XCloseDisplay(display);
    std::vector<std::pair<unsigned, long>> sorted(counts.begin(), counts.end());
    // The map yields colours in ascending order and the sort is stable, so colours with equal
    // counts stay in ascending colour order.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    for (const auto& [rgb, count] : sorted)
        std::printf("#%06x %ld\n", rgb, count);
    return 0;
}
