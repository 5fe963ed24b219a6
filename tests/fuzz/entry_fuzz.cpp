// Any bytes as an entry's text: refused with SolveAbort, or read as a finite
// double whose shown text reads back as the same bits.
#include "model/entry.h"
#include "model/shown_number.h"
#include "model/solve_abort.h"

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    double value = 0.0;
    try {
        value = model::readEntry(text);
    } catch (const model::SolveAbort&) {
        return 0;
    }
    if (!std::isfinite(value)) {
        std::fputs("an entry read as a value that is not finite\n", stderr);
        std::abort();
    }
    for (model::TextLimit limit : {model::TextLimit::Window, model::TextLimit::StandardOutput}) {
        const std::string shown = model::formatShown(value, limit);
        if (std::bit_cast<std::uint64_t>(model::readEntry(shown))
            != std::bit_cast<std::uint64_t>(value)) {
            std::fprintf(stderr, "%s does not read back as the same double\n", shown.c_str());
            std::abort();
        }
    }
    return 0;
}
