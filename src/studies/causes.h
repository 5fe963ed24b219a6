#pragma once

#include "model/solve_abort.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace studies {

// Neighbouring cases without an answer, all of one cause: cases `first` to `end` - 1.
struct CauseRun {
    int first = 0;
    int end = 0;
    bool operator==(const CauseRun&) const = default;
};

// One cause of the cases without an answer: how many cases it has, and the runs they make,
// in the order of the cases.
template <typename Cause>
struct CauseGroupOf {
    Cause cause{};
    int cases = 0;
    std::vector<CauseRun> runs;
};
using CauseGroup = CauseGroupOf<model::AbortReason>;

// The cases below `count` without an answer by cause, as groupCauses below groups them, for
// causes of any ordered kind.
template <typename Cause>
std::vector<CauseGroupOf<Cause>>
groupCausesOf(int count, const std::function<std::optional<Cause>(int)>& causeOf, int line = 0)
{
    std::map<Cause, CauseGroupOf<Cause>> byCause;
    for (int i = 0; i < count;) {
        const std::optional<Cause> cause = causeOf(i);
        if (!cause) {
            ++i;
            continue;
        }
        const int lineEnd = line > 0 ? (i / line + 1) * line : count;
        int end = i + 1;
        while (end < std::min(count, lineEnd) && causeOf(end) == cause)
            ++end;
        CauseGroupOf<Cause>& group = byCause[*cause];
        group.cause = *cause;
        group.cases += end - i;
        group.runs.push_back({i, end});
        i = end;
    }
    std::vector<CauseGroupOf<Cause>> groups;
    groups.reserve(byCause.size());
    for (auto& [cause, group] : byCause)
        groups.push_back(std::move(group));
    std::stable_sort(groups.begin(), groups.end(),
                     [](const auto& a, const auto& b) { return a.cases > b.cases; });
    return groups;
}

// The cases below `count` without an answer (`causeOf` gives their cause, none for a case
// with one) by cause: the most frequent first, equal counts in the order of the reasons. A run
// never reaches across a multiple of `line` cases when `line` is above 0: a map's runs lie
// along its rows.
std::vector<CauseGroup>
groupCauses(int count, const std::function<std::optional<model::AbortReason>(int)>& causeOf,
            int line = 0);

// Each cause and how many cases it has, in the same order.
std::vector<std::pair<model::AbortReason, int>> causeCounts(const std::vector<CauseGroup>& groups);

// Every run of every cause, in the order of the cases, each with its cause.
std::vector<std::pair<model::AbortReason, CauseRun>>
runsInOrder(const std::vector<CauseGroup>& groups);

} // namespace studies
