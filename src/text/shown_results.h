#pragma once

#include "model/shown_number.h"
#include "model/wall_records.h"

#include <array>
#include <string>
#include <string_view>

namespace text {

// Every result a solved wall shows, in the order of the batch columns.
enum class Quantity {
    Ts_out,
    Q_total,
    Q_cond,
    Q_conv,
    Q_rad,
    share_cond,
    share_conv,
    share_rad,
    h_nc,
    h_rad
};

// Places for a value shown as computed, without a further rounding.
inline constexpr int asComputed = -1;

// What one result is: the window, copying, the batch rows, the sweep and the
// report all take its rounding and its names from here.
struct ResultField {
    Quantity quantity;
    std::string_view column; // its column in batch output
    std::string_view name;   // what it is, in words
    std::string_view unit;   // empty for a share
    int places;              // decimal places it is shown with, or asComputed
};

inline constexpr std::array<ResultField, 10> resultFields{{
    {Quantity::Ts_out, "Ts_out", "Outside surface temperature Ts_out", "°C", 2},
    {Quantity::Q_total, "Q_total", "Total heat flow", "W", 2},
    {Quantity::Q_cond, "Q_cond", "Conductive heat flow", "W", asComputed},
    {Quantity::Q_conv, "Q_conv", "Convective heat flow", "W", asComputed},
    {Quantity::Q_rad, "Q_rad", "Radiative heat flow", "W", asComputed},
    {Quantity::share_cond, "share_cond", "Share of conduction in the total", "", 4},
    {Quantity::share_conv, "share_conv", "Share of convection in the total", "", 4},
    {Quantity::share_rad, "share_rad", "Share of radiation in the total", "", 4},
    {Quantity::h_nc, "h_nc", "Convection coefficient h_nc", "W/m²K", 2},
    {Quantity::h_rad, "h_rad", "Radiation coefficient h_rad", "W/m²K", 2},
}};

const ResultField& resultField(Quantity quantity);

// The value as shown: taken from the solution or the flows, then rounded.
model::ShownNumber shownValue(Quantity quantity, const model::WallSolution& solution,
                              const model::HeatFlows& flows);

// The same value, its text appended to `out`: rounded and written in one pass.
model::ShownNumber appendShownValue(std::string& out, Quantity quantity,
                                    const model::WallSolution& solution,
                                    const model::HeatFlows& flows);

// Its text in the window.
std::string shownText(Quantity quantity, const model::WallSolution& solution,
                      const model::HeatFlows& flows);

} // namespace text
