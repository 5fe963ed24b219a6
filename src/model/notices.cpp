#include "model/notices.h"

#include "model/shown_number.h"
#include "model/solve_case.h"
#include "model/wall.h"

#include <algorithm>
#include <cmath>

namespace model {

namespace {

// A temperature in hundredths of a kelvin as it is shown, so that two shown
// figures are compared as the reader compares them.
double shownHundredths(double kelvin)
{
    return std::round(roundToPlaces(celsius(kelvin), 2).value() * 100);
}

} // namespace

std::vector<Notice> noticesFor(const SolvedCase& solved)
{
    std::vector<Notice> notices;
    if (!solved.solved())
        return notices;
    const WallSolution& s = *solved.solution;
    if (solved.balance
        && std::abs(shownHundredths(s.T2cal) - shownHundredths(solved.balance->Ts))
               > offBalanceLimit * 100)
        notices.push_back(Notice::OffBalance);
    if (s.Tin < s.Tinf)
        notices.push_back(Notice::InwardHeat);
    if (solved.inputs.Emi < 0 || solved.inputs.Emi > 1)
        notices.push_back(Notice::EmissivityUnreal);
    if (s.T2cal > std::max(s.Tinf, s.Tin) || s.T2cal < std::min(s.Tinf, s.Tin))
        notices.push_back(Notice::SurfaceOutsideRange);
    if (!solved.balance)
        notices.push_back(Notice::NoBalance);
    return notices;
}

} // namespace model
