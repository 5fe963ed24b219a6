#pragma once

#include "model/tolerance.h"
#include "model/units.h"
#include "model/wall_figures.h"
#include "rows/balance_row.h"
#include "rows/case_row.h"

#include <array>
#include <string>
#include <string_view>

namespace rows {

// A row of the balance answer with what the inputs' tolerances do to each figure, as texts.
struct ToleranceRow {
    BalanceRow balance; // its notice carries the box's too
    // text::resultFields order; empty when the row has no answer, and the interval empty too
    // when part of the box has none.
    std::array<std::string, 10> uncertainty;
    std::array<std::string, 10> least;
    std::array<std::string, 10> greatest;
};

// solveBalanceRow's case, then the tolerances (in SI) carried through its answer; the least
// and greatest only where `interval` asks for them. The row's figures are in `units`.
void solveToleranceRow(ToleranceRow& row, std::string_view ambient, std::string_view emissivity,
                       std::string_view inside, const model::WallFigures& figures,
                       const model::Tolerances& tolerances, bool interval,
                       const std::array<std::string_view, 9>& figureTexts = {},
                       model::UnitSystem units = model::UnitSystem::Si);

// A row that is no case: its input line could not be split; `error` says why.
void setToleranceLineFault(ToleranceRow& row, std::string_view ambient, std::string_view emissivity,
                           std::string_view inside, std::string error);

// The header (csv and tsv; json has none) and one row, each with its "\n": the balance
// answer's columns with u_NAME after each figure, and min_NAME and max_NAME after that where
// `interval` asks for them.
void appendToleranceHeader(std::string& out, Format format, const FigureColumns& carried,
                           bool interval);
void appendToleranceRow(std::string& out, const ToleranceRow& row, Format format,
                        const FigureColumns& carried, bool interval);

} // namespace rows
