// Raw doubles (so not-a-number, infinities and subnormals occur) as the entries and the
// wall's figures, each figure kept at its default unless a flag byte says otherwise: the
// balance answer ends in finite figures with the surface inside its bracket, or in a reason.
#include "model/balance_answer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

[[noreturn]] void fail(const char* what, double value)
{
    std::fprintf(stderr, "balance_fuzz: %s (%.17g)\n", what, value);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    double entries[3];
    double figures[9];
    std::uint16_t given = 0;
    if (size < sizeof entries + sizeof given)
        return 0;
    std::memcpy(entries, data, sizeof entries);
    std::memcpy(&given, data + sizeof entries, sizeof given);
    const std::size_t rest = std::min(size - sizeof entries - sizeof given, sizeof figures);
    std::memset(figures, 0, sizeof figures);
    std::memcpy(figures, data + sizeof entries + sizeof given, rest);

    model::WallFigures wall;
    for (std::size_t i = 0; i < model::allFigures.size(); ++i)
        if (given & (1u << i))
            wall.set(model::allFigures[i], figures[i]);
    const model::BalanceOutcome outcome = model::answerAtBalance({entries[0], entries[1],
                                                                  entries[2]},
                                                                 wall);
    const int reasons = outcome.answer.has_value() + outcome.figure.has_value()
                        + outcome.fault.has_value();
    if (reasons != 1)
        fail("not exactly one of an answer, a figure and a fault", reasons);
    if (!outcome.answer)
        return 0;
    const model::BalanceAnswer& a = *outcome.answer;
    const double lo = std::min({a.Tinf, a.Tin, a.Tsurr});
    const double hi = std::max({a.Tinf, a.Tin, a.Tsurr});
    if (!(a.Ts >= lo - 1e-6 && a.Ts <= hi + 1e-6))
        fail("surface outside the bracket", a.Ts);
    for (double x : {a.Ts, a.Qtotal, a.Qcond, a.Qconv, a.Qrad, a.shareCond, a.shareConv, a.shareRad,
                     a.hnc, a.hrad, a.Ra})
        if (!std::isfinite(x))
            fail("a figure is not finite", x);
    if (a.evaluations > 200'000)
        fail("too many evaluations", a.evaluations);
    return 0;
}
