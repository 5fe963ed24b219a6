#pragma once

#include "model/solve_abort.h"

#include <functional>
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
struct CauseGroup {
    model::AbortReason cause{};
    int cases = 0;
    std::vector<CauseRun> runs;
};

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
