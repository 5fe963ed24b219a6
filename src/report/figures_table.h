#pragma once

#include "report/report_sheet.h"

#include "model/wall_figures.h"
#include "text/report_text.h"

#include <optional>

namespace report {

// A figure of the wall that a study varies, and the row that says so in place of its value.
struct VariedFigure {
    model::Figure figure;
    text::report::FigureRow row;
};

// The data of the wall and air the balance was answered for: each figure, those that are not
// the classic wall's marked, the varied one (if any) as `varied` says, the radiation's
// constant, and the balance's assumptions.
void figuresTable(Sheet& sheet, const model::WallFigures& figures,
                  const std::optional<VariedFigure>& varied = std::nullopt);

} // namespace report
