#pragma once

#include "model/wall_figures.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace text {

// The answers a study offers, as its choice lists them, the iteration's first; and each in
// words, as the choice's tip says it.
inline constexpr std::array<std::string_view, 2> studyAnswerNames{
    "As SOLVE finds it",
    "At the balance",
};
inline constexpr std::array<std::string_view, 2> studyAnswerTips{
    "The classic iteration, as SOLVE finds it: for the classic wall alone",
    "Every figure where the wall's energy balance closes, for the wall and air given",
};

// A figure of the wall as a choice of what a study varies: "R: the wall's thermal resistance
// (m²·K/W)".
std::string variedFigureName(model::Figure figure);

// A figure's field caption: "R (m²·K/W):".
std::string figureCaption(model::Figure figure);

// Why the iteration is not asked of another wall: it answers the classic wall alone.
std::string_view iterationClassicOnlySentence();

// The inputs of a sweep at the balance, the varied one (an input's or a figure's column) last,
// with each figure that is not the classic case's: "ambient 25, emissivity 0.9, L 2.5, R from
// 0.1 to 5". Texts as typed; an empty one as "(empty)".
std::string balanceSweepInputs(std::string_view varied, std::string_view from, std::string_view to,
                               const std::array<std::string, 3>& fixed, bool inputVaried,
                               int variedInput, const std::array<std::string, 9>& changedFigures);

// The plot's title at the balance, naming the answer drawn.
std::string balanceSweepTitle(std::string_view inputs);

// How many points have no answer at the balance, each reason with its count.
std::string balanceFailureSummary(int failed, int total,
                                  const std::vector<std::pair<std::string_view, int>>& reasons);

// A run of points without a balance answer, named by the varied input's or figure's column:
// "No answer from R -1 to 0 (3 points): The wall's thermal resistance R must be above 0 m²·K/W."
std::string balanceGapSentence(std::string_view varied, std::string_view first,
                               std::string_view last, int points, std::string_view error);

// The file name an export of a sweep at the balance suggests, without its extension:
// "sweep-balance-R-0.1-5-ambient-25-emissivity-0.9-inside-100".
std::string balanceSweepFileName(std::string_view varied, std::string_view from,
                                 std::string_view to, const std::array<std::string, 3>& fixed,
                                 bool inputVaried, int variedInput);

} // namespace text
