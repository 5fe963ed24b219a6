/*
 * Looks up each result quantity's raw value in a solved wall or its heat flows, then applies that
 * result's rounding from resultFields. computedValue picks the raw figure; shownValue,
 * appendShownValue and shownText all start from it and then apply the field's places, so every
 * caller rounds a result the same way. The static_assert keeps resultFields in Quantity order,
 * which resultField's direct indexing depends on.
 */
#include "text/shown_results.h"

#include "model/wall.h"

namespace text {

// Checked at compile time, so reordering an entry of resultFields fails the build instead of
// making resultField return another quantity's field.
static_assert(
    [] {
        for (std::size_t i = 0; i < resultFields.size(); ++i)
            if (resultFields[i].quantity != static_cast<Quantity>(i))
                return false;
        return true;
    }(),
    "resultFields is indexed by Quantity");

const ResultField& resultField(Quantity quantity)
{
    return resultFields[static_cast<std::size_t>(quantity)];
}

namespace {

// The value before it is rounded to its places.
model::ShownNumber computedValue(Quantity quantity, const model::WallSolution& s,
                                 const model::HeatFlows& f)
{
    switch (quantity) {
    case Quantity::Ts_out: return model::outsideSurfaceCelsius(s);
    case Quantity::Q_total: return f.Qtotal;
    case Quantity::Q_cond: return f.Qcond;
    case Quantity::Q_conv: return f.Qconv;
    case Quantity::Q_rad: return f.Qrad;
    case Quantity::share_cond: return f.Qcondf;
    case Quantity::share_conv: return f.Qconvf;
    case Quantity::share_rad: return f.Qradf;
    case Quantity::h_nc: return s.hnc;
    case Quantity::h_rad: return s.hrad;
    }
    // Reached only for a Quantity value outside the named cases, which gives a whole zero.
    return model::ShownNumber::wholeZero();
}

} // namespace

model::ShownNumber shownValue(Quantity quantity, const model::WallSolution& s,
                              const model::HeatFlows& f)
{
    const model::ShownNumber value = computedValue(quantity, s, f);
    const int places = resultField(quantity).places;
    // The places of -1 (asComputed) leave the value untouched; Ts_out, with 2 places, is rounded
    // to 2 decimals.
    return places == asComputed ? value : model::roundToPlaces(value, places);
}

model::ShownNumber appendShownValue(std::string& out, Quantity quantity,
                                    const model::WallSolution& s, const model::HeatFlows& f)
{
    const model::ShownNumber value = computedValue(quantity, s, f);
    const int places = resultField(quantity).places;
    // Appends and returns the rounded figure; the asComputed branch appends the unrounded value
    // and returns that same value.
    if (places != asComputed)
        return model::appendRounded(out, value, places);
    model::appendShown(out, value);
    return value;
}

std::string shownText(Quantity quantity, const model::WallSolution& s, const model::HeatFlows& f)
{
    return model::formatShown(shownValue(quantity, s, f));
}

} // namespace text
