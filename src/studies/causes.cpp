/*
 * Non-template entry points over groupCausesOf for model::AbortReason, and two views of its
 * groups: each cause's case count in the groups' order, and all runs sorted by their first case.
 */
#include "studies/causes.h"

#include <algorithm>
#include <map>

namespace studies {

std::vector<CauseGroup>
groupCauses(int count, const std::function<std::optional<model::AbortReason>(int)>& causeOf,
            int line)
{
    return groupCausesOf<model::AbortReason>(count, causeOf, line);
}

std::vector<std::pair<model::AbortReason, int>> causeCounts(const std::vector<CauseGroup>& groups)
{
    std::vector<std::pair<model::AbortReason, int>> counts;
    counts.reserve(groups.size());
    for (const CauseGroup& group : groups)
        counts.emplace_back(group.cause, group.cases);
    return counts;
}

std::vector<std::pair<model::AbortReason, CauseRun>>
runsInOrder(const std::vector<CauseGroup>& groups)
{
    std::vector<std::pair<model::AbortReason, CauseRun>> runs;
    for (const CauseGroup& group : groups)
        for (const CauseRun& run : group.runs)
            runs.emplace_back(group.cause, run);
    // Each case lies in at most one run, since grouping moves past each run's end, so no two runs
    // share a first case and sorting by it restores the order of the cases.
    std::sort(runs.begin(), runs.end(),
              [](const auto& a, const auto& b) { return a.second.first < b.second.first; });
    return runs;
}

} // namespace studies
