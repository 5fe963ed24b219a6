#include "studies/causes.h"

#include <algorithm>
#include <map>

namespace studies {

std::vector<CauseGroup>
groupCauses(int count, const std::function<std::optional<model::AbortReason>(int)>& causeOf,
            int line)
{
    std::map<model::AbortReason, CauseGroup> byCause;
    for (int i = 0; i < count;) {
        const std::optional<model::AbortReason> cause = causeOf(i);
        if (!cause) {
            ++i;
            continue;
        }
        const int lineEnd = line > 0 ? (i / line + 1) * line : count;
        int end = i + 1;
        while (end < std::min(count, lineEnd) && causeOf(end) == cause)
            ++end;
        CauseGroup& group = byCause[*cause];
        group.cause = *cause;
        group.cases += end - i;
        group.runs.push_back({i, end});
        i = end;
    }
    std::vector<CauseGroup> groups;
    groups.reserve(byCause.size());
    for (auto& [cause, group] : byCause)
        groups.push_back(std::move(group));
    std::stable_sort(groups.begin(), groups.end(),
                     [](const CauseGroup& a, const CauseGroup& b) { return a.cases > b.cases; });
    return groups;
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
    std::sort(runs.begin(), runs.end(),
              [](const auto& a, const auto& b) { return a.second.first < b.second.first; });
    return runs;
}

} // namespace studies
