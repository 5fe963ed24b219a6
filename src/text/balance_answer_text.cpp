/*
 * Turns a solved balance case into text: the regime's column name, rounded result values, the
 * notices that apply and the reason a case has no answer. appendBalanceNoticeLine walks
 * model::allBalanceNotices in order, keeps those model::applies accepts and passes each to
 * appendBalanceNotice, which reads the answer through solved.outcome.answer. appendBalanceFailure
 * checks the entry fault, then the figure failure, then the balance's own fault, and writes only
 * the first one present.
 */
#include "text/balance_answer_text.h"

#include "text/counts.h"
#include "text/failures.h"
#include "text/figures.h"
#include "text/units_text.h"

namespace text {

namespace {

// The stored kelvin value has the answer's offset taken off before fromSi converts it, then is
// rounded to 2 places and followed by the unit's name, as in "40.25 °C".
void appendTemperature(std::string& out, double kelvin, double offset, model::UnitSystem units)
{
    const double shown = model::fromSi(model::Dimension::Temperature, units, kelvin - offset);
    model::appendShown(out, model::roundToPlaces(shown, 2));
    out += ' ';
    out += unitName(model::Dimension::Temperature, units);
}

} // namespace

std::string_view regimeName(model::Correlation regime)
{
    switch (regime) {
    case model::Correlation::None: return "none";
    case model::Correlation::Laminar: return "laminar";
    case model::Correlation::Turbulent: return "turbulent";
    }
    // Reached only when regime holds none of the three enumerators; the name is then empty.
    return {};
}

model::ShownNumber shownBalanceValue(Quantity quantity, const model::BalanceAnswer& a)
{
    // Flows, temperatures and coefficients keep 2 places, the three shares 4, so a share of
    // 0.123456 shows as 0.1235.
    const auto two = [](double x) { return model::roundToPlaces(x, 2); };
    const auto four = [](double x) { return model::roundToPlaces(x, 4); };
    switch (quantity) {
    // The offset is subtracted from Ts as appendTemperature does, but no unit conversion follows
    // here.
    case Quantity::Ts_out: return two(a.Ts - a.offset);
    case Quantity::Q_total: return two(a.Qtotal);
    case Quantity::Q_cond: return two(a.Qcond);
    case Quantity::Q_conv: return two(a.Qconv);
    case Quantity::Q_rad: return two(a.Qrad);
    case Quantity::share_cond: return four(a.shareCond);
    case Quantity::share_conv: return four(a.shareConv);
    case Quantity::share_rad: return four(a.shareRad);
    case Quantity::h_nc: return two(a.hnc);
    case Quantity::h_rad: return two(a.hrad);
    }
    return 0.0;
}

model::ShownNumber shownRayleigh(const model::BalanceAnswer& answer)
{
    return model::roundToPlaces(answer.Ra, 2);
}

void appendBalanceNotice(std::string& out, model::BalanceNotice notice,
                         const model::BalanceCase& solved, model::UnitSystem units)
{
    // The answer is dereferenced unchecked, so a caller passes only a case whose outcome holds
    // one.
    const model::BalanceAnswer& a = *solved.outcome.answer;
    switch (notice) {
    case model::BalanceNotice::InwardHeat:
        out += "Heat flows into the wall: ";
        // The total is negated so the inward flow reads as a positive amount, while the sentence
        // says the shown total is negative.
        model::appendShown(out, model::roundToPlaces(model::fromSi(model::Dimension::HeatFlow,
                                                                   units, -a.Qtotal),
                                                     2));
        out += ' ';
        out += unitName(model::Dimension::HeatFlow, units);
        out += " at the balance, so the total and the flows are negative.";
        return;
    case model::BalanceNotice::EmissivityUnreal: {
        std::string emissivity = model::formatShown(solved.inputs.Emi);
        // A whole emissivity such as 1.0 is written "1"; 1.5 stays "1.5".
        if (emissivity.ends_with(".0"))
            emissivity.resize(emissivity.size() - 2);
        out += "The emissivity " + emissivity + " lies outside 0 to 1: no real surface has it.";
        return;
    }
    case model::BalanceNotice::SeveralClosings: {
        out += "The balance also closes at ";
        // Only stored closings can be listed: with otherCount 5 and three in others, three
        // temperatures are written and " and 2 more places" follows.
        const std::size_t kept = std::min(a.otherCount, a.others.size());
        for (std::size_t i = 0; i < kept; ++i) {
            if (i > 0)
                out += i + 1 == kept && kept == a.otherCount ? " and " : ", ";
            appendTemperature(out, a.others[i], a.offset, units);
        }
        if (kept < a.otherCount)
            out += " and " + groupedCount(a.otherCount - kept) + " more places";
        out += "; the answer is the stable one a surface starting at the air's temperature "
               "settles at.";
        return;
    }
    case model::BalanceNotice::AtSeam:
        out += "The balance changes sign here across a seam of the convection correlations, "
               "where the convection jumps, not through zero: the flows do not add up to the "
               "heat through the wall.";
        return;
    }
}

void appendBalanceNoticeLine(std::string& out, const model::BalanceCase& solved,
                             model::UnitSystem units)
{
    // Notices are joined by single spaces, with none leading when the first notice is skipped.
    bool first = true;
    for (model::BalanceNotice notice : model::allBalanceNotices) {
        if (!model::applies(notice, solved))
            continue;
        if (!first)
            out += ' ';
        first = false;
        appendBalanceNotice(out, notice, solved, units);
    }
}

void appendBalanceFailure(std::string& out, const model::BalanceCase& solved)
{
    // An entry fault outranks a figure failure, and either outranks the balance's fault; only the
    // first found is written.
    if (solved.entryFault) {
        out += failureSentence(*solved.entryFault);
        return;
    }
    const model::BalanceOutcome& o = solved.outcome;
    if (o.figure) {
        out += figureFailureSentence(*o.figure);
        return;
    }
    // With none of the three set, nothing is appended and out is left as it was.
    if (!o.fault)
        return;
    switch (*o.fault) {
    case model::BalanceFault::AirAtOrBelowZeroK:
        out += "The air lies at or below 0 K, where the wall's energy balance has no answer.";
        return;
    case model::BalanceFault::InsideAtOrBelowZeroK:
        out += "The inside lies at or below 0 K, where the wall's energy balance has no answer.";
        return;
    case model::BalanceFault::NoClosing:
        out += "The wall's energy balance does not close between the air, the surroundings "
               "and the inside.";
        return;
    case model::BalanceFault::Unevaluable:
        out += "The balance's terms grow beyond what a double holds: enter smaller values.";
        return;
    }
}

} // namespace text
