#pragma once

#include <vector>

namespace model {

struct SolvedCase;

// What a solved case's numbers are worth where the model does not cover it; the
// window, the rows, the sweep and the report word each one.
enum class Notice {
    OffBalance,          // the shown surface lies more than 0.5 K from where the balance closes
    InwardHeat,          // the inside is colder than the air: heat flows into the wall
    EmissivityUnreal,    // the emissivity lies outside 0 to 1, where no real surface is
    SurfaceOutsideRange, // the surface lies outside the air-to-inside range, within the tolerance
    NoBalance,           // the balance does not close between the air and the inside
};

// How far the shown surface may lie from where the balance closes, K.
inline constexpr double offBalanceLimit = 0.5;

// The notices that apply to a solved case, in the order above; none to a refused one.
std::vector<Notice> noticesFor(const SolvedCase& solved);

} // namespace model
