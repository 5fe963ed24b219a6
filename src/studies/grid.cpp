/*
 * Solves a map of cases over two swept axes, each being either one of the three inputs or a wall
 * figure, and keeps every cell in a small fixed-size record instead of its rows. solveGrid fills
 * the cells in parallel through solveInChunks. A solved cell packs its ten shown results into
 * whole-number fields, or into Grid::spilled when they do not read back exactly. A failed cell
 * keeps only the bits and settled values from which its failure sentence is rebuilt on demand.
 * forEachRow and forEachBalanceRow later solve each cell's full row again in blocks, and the
 * accessors decode the cell bits for maps and cause groups.
 */
#include "studies/grid.h"

#include "model/balance_answer.h"
#include "model/entry.h"
#include "model/solve_case.h"
#include "rows/balance_row.h"
#include "rows/case_row.h"
#include "text/balance_answer_text.h"
#include "text/balance_check.h"
#include "text/figures.h"
#include "text/map_lines.h"
#include "text/shown_results.h"
#include "text/study_answer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <exception>
#include <initializer_list>
#include <limits>
#include <mutex>
#include <new>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <thread>

namespace studies {

namespace {

// 500 × 500 = 250,000 cells at under 64 bytes each stays under 16,000,000 bytes.
static_assert(sizeof(GridCell) < 64, "a 500 x 500 map keeps its cells in under 16 MB");

// A cell's bits: whether it is solved, whether its results lie in Grid::spilled, the reason
// and the entry at fault, whether the failure names a character and whether the balance
// closes, and which figures are the whole-number zero (the results in order, or the
// balance's surface and heat).
constexpr std::uint32_t solvedBit = 1u << 0;
constexpr std::uint32_t spilledBit = 1u << 1;
// Bits 2 to 5 hold an AbortReason in an iteration grid and a BalanceCause in a balance grid;
// reason() and balanceCause() each read them only for their own kind of answer.
constexpr int reasonShift = 2; // 4 bits
// Bits 6 and 7 hold an entry number from 0 to 3; failureLine takes 0 to mean that no entry is at
// fault.
constexpr int entryShift = 6;  // 2 bits
constexpr std::uint32_t characterBit = 1u << 8;
constexpr std::uint32_t balanceBit = 1u << 9;
// In a solved cell, bits 10 to 19 flag results 0 to 9 as whole-number zero; a refused cell uses
// only bits 10 and 11, for the balance's surface and heat.
constexpr int wholeShift = 10; // 10 bits

// Where each result lies in a cell: the flows as computed, the others in whole units of the
// places they are shown with.
enum class Slot { Flow, Hundredths, TenThousandths };
struct Place {
    Slot slot;
    std::size_t index;
};
// Results 0, 1, 8 and 9 go to hundredths, results 2 to 4 stay doubles, and results 5 to 7 go to
// ten-thousandths; index is the slot within that array.
constexpr std::array<Place, 10> places{{{Slot::Hundredths, 0},
                                        {Slot::Hundredths, 1},
                                        {Slot::Flow, 0},
                                        {Slot::Flow, 1},
                                        {Slot::Flow, 2},
                                        {Slot::TenThousandths, 0},
                                        {Slot::TenThousandths, 1},
                                        {Slot::TenThousandths, 2},
                                        {Slot::Hundredths, 2},
                                        {Slot::Hundredths, 3}}};
// Checked at compile time against resultFields, so the build fails if a result's shown places
// change and this table does not follow.
static_assert(
    [] {
        for (std::size_t i = 0; i < places.size(); ++i) {
            const int shown = text::resultFields[i].places;
            const int kept = places[i].slot == Slot::Flow         ? text::asComputed
                             : places[i].slot == Slot::Hundredths ? 2
                                                                  : 4;
            if (shown != kept)
                return false;
        }
        return true;
    }(),
    "a cell keeps each result in units of the places it is shown with");

// `x` as a whole number of 1/scale, where that number reads back as the very same double.
template <typename Int>
bool pack(model::ShownNumber x, double scale, Int& out)
{
    const double v = x.value();
    const double scaled = v * scale;
    // The negated test also rejects NaN, which compares false with everything.
    if (!(std::abs(scaled) <= std::numeric_limits<Int>::max()))
        return false;
    const auto n = static_cast<Int>(std::nearbyint(scaled));
    // The bit pattern must match exactly. 12.34 at scale 100 gives 1234, and 1234 / 100 is 12.34
    // again, so it packs. 0.1 + 0.2 gives 30.000000000000004, which rounds to 30, and 30 / 100 is
    // 0.3, not the same double, so it does not. -0.0 fails too, since 0 / 100 is +0.0.
    if (std::bit_cast<std::uint64_t>(n / scale) != std::bit_cast<std::uint64_t>(v))
        return false;
    out = n;
    return true;
}

model::ShownNumber shown(double value, bool whole)
{
    return whole ? model::ShownNumber::wholeZero() : model::ShownNumber(value);
}

// The results into the cell; false where one does not fit.
bool packAnswer(GridCell& cell, const std::array<model::ShownNumber, 10>& values)
{
    // Filled into a local first, so a cell whose later result does not fit keeps no half-written
    // answer; a whole-zero result sets only its bit and leaves its slot at zero.
    GridCell::Answer answer{};
    std::uint32_t whole = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i].isWholeZero()) {
            whole |= 1u << (wholeShift + i);
            continue;
        }
        const Place place = places[i];
        switch (place.slot) {
        case Slot::Flow: answer.flows[place.index] = values[i].value(); break;
        case Slot::Hundredths:
            if (!pack(values[i], 1e2, answer.hundredths[place.index]))
                return false;
            break;
        case Slot::TenThousandths:
            if (!pack(values[i], 1e4, answer.tenThousandths[place.index]))
                return false;
            break;
        }
    }
    cell.answer = answer;
    // ORed in, because the caller has already set the solved bit.
    cell.bits |= whole;
    return true;
}

std::array<model::ShownNumber, 10> unpackAnswer(const GridCell& cell)
{
    std::array<model::ShownNumber, 10> values{0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    for (std::size_t i = 0; i < values.size(); ++i) {
        const bool whole = (cell.bits >> (wholeShift + i)) & 1u;
        const Place place = places[i];
        double v = 0;
        switch (place.slot) {
        case Slot::Flow: v = cell.answer.flows[place.index]; break;
        case Slot::Hundredths: v = cell.answer.hundredths[place.index] / 1e2; break;
        case Slot::TenThousandths: v = cell.answer.tenThousandths[place.index] / 1e4; break;
        }
        values[i] = shown(v, whole);
    }
    return values;
}

void keepRefusal(GridCell& cell, const model::SolvedCase& solved)
{
    const model::SolveAbort& abort = *solved.abort;
    const model::SettledSurface& settled = abort.settled();
    // The settled surface, air and inside temperatures, together with the pass count, are what
    // failureLine needs to rebuild an abort that names no entry or character.
    GridCell::Refusal refusal{settled.T2cal, settled.Tinf, settled.Tin, 0, 0, 0};
    std::uint32_t bits = static_cast<std::uint32_t>(abort.reason()) << reasonShift
                         | static_cast<std::uint32_t>(abort.entry()) << entryShift;
    if (const auto character = abort.character()) {
        bits |= characterBit;
        refusal.character = *character;
    }
    const auto Ts = text::shownCheckValue(text::CheckQuantity::Ts_balance, solved);
    const auto Q = text::shownCheckValue(text::CheckQuantity::Q_balance, solved);
    // The balance is kept only when the case has one and both of its shown values exist;
    // balanceBit tells failureLine to show it.
    if (solved.balance && Ts && Q) {
        bits |= balanceBit;
        refusal.balanceTs = Ts->value();
        refusal.balanceQ = Q->value();
        bits |= static_cast<std::uint32_t>(Ts->isWholeZero()) << wholeShift
                | static_cast<std::uint32_t>(Q->isWholeZero()) << (wholeShift + 1);
    }
    cell.refusal = refusal;
    cell.passes = settled.passes;
    // Assigned rather than ORed, so a refused cell carries no solved bit.
    cell.bits = bits;
}

const GridCell& cellAt(const Grid& grid, int index)
{
    return grid.cells[static_cast<std::size_t>(index)];
}

// Why a case has no answer at the balance, as a map groups its cells.
text::BalanceCause causeOf(const model::BalanceCase& solved)
{
    // Unread entries come first, then a refused figure, then the balance's own fault; an outcome
    // without a fault counts as not closing.
    if (!solved.entriesRead)
        return text::BalanceCause::EntryRefused;
    if (solved.outcome.figure)
        return text::BalanceCause::FigureRefused;
    using model::BalanceFault;
    switch (solved.outcome.fault.value_or(BalanceFault::NoClosing)) {
    case BalanceFault::AirAtOrBelowZeroK:
    case BalanceFault::InsideAtOrBelowZeroK: return text::BalanceCause::BelowZeroK;
    case BalanceFault::NoClosing: return text::BalanceCause::NoClosing;
    case BalanceFault::Unevaluable: return text::BalanceCause::Unevaluable;
    }
    return text::BalanceCause::NoClosing;
}

// The figures that make no sense of `figures` with the varied ones classic: theirs are each
// case's own.
std::optional<model::FigureRefusal>
fixedUnsound(model::WallFigures figures, std::initializer_list<std::optional<model::Figure>> varied)
{
    const model::WallFigures classic;
    for (const std::optional<model::Figure> figure : varied) {
        if (!figure)
            continue;
        if (*figure == model::Figure::T_surr)
            figures.T_surr.reset();
        else
            figures.set(*figure, *classic.get(*figure));
    }
    return model::firstUnsound(figures);
}

} // namespace

std::array<std::string, 3> Grid::fields(int index) const
{
    // With a varied figure, all three inputs start from inputs and an axis that is not a figure
    // overrides its one input; with two varied inputs, the third comes from fixed. The column is
    // index % columns and the row is index / columns: with 5 columns, index 12 is column 2 of row
    // 2.
    if (acrossFigure || upFigure) {
        std::array<std::string, 3> fields = inputs;
        if (!acrossFigure)
            fields[static_cast<std::size_t>(across)] =
                acrossTexts[static_cast<std::size_t>(index % columns())];
        if (!upFigure)
            fields[static_cast<std::size_t>(up)] =
                upTexts[static_cast<std::size_t>(index / columns())];
        return fields;
    }
    std::array<std::string, 3> fields;
    fields[static_cast<std::size_t>(across)] =
        acrossTexts[static_cast<std::size_t>(index % columns())];
    fields[static_cast<std::size_t>(up)] = upTexts[static_cast<std::size_t>(index / columns())];
    fields[static_cast<std::size_t>(fixedInput())] = fixed;
    return fields;
}

std::array<std::string, 9> Grid::figureTexts(int index) const
{
    // The figures that are not varied get empty texts, so the wall keeps their values.
    std::array<std::string, 9> texts;
    if (acrossFigure)
        texts[static_cast<std::size_t>(*acrossFigure)] =
            acrossTexts[static_cast<std::size_t>(index % columns())];
    if (upFigure)
        texts[static_cast<std::size_t>(*upFigure)] =
            upTexts[static_cast<std::size_t>(index / columns())];
    return texts;
}

rows::FigureColumns Grid::carried() const
{
    rows::FigureColumns carried;
    for (const std::optional<model::Figure> figure : {acrossFigure, upFigure})
        if (figure)
            carried.set(static_cast<std::size_t>(*figure));
    return carried;
}

rows::BalanceRow Grid::balanceRow(int index) const
{
    const std::array<std::string, 3> three = fields(index);
    const std::array<std::string, 9> texts = figureTexts(index);
    std::array<std::string_view, 9> views;
    for (std::size_t i = 0; i < texts.size(); ++i)
        views[i] = texts[i];
    rows::BalanceRow row;
    rows::solveBalanceRow(row, three[0], three[1], three[2], figures, views);
    return row;
}

std::optional<text::BalanceCause> Grid::balanceCause(int index) const
{
    // This applies to balance grids only, and only to cells that failed; in an iteration grid the
    // same bits hold an AbortReason.
    if (answer != Answer::Balance || solved(index))
        return std::nullopt;
    return static_cast<text::BalanceCause>((cellAt(*this, index).bits >> reasonShift) & 0xFu);
}

bool Grid::solved(int index) const
{
    return cellAt(*this, index).bits & solvedBit;
}

std::optional<model::AbortReason> Grid::reason(int index) const
{
    if (solved(index) || answer == Answer::Balance)
        return std::nullopt;
    return static_cast<model::AbortReason>((cellAt(*this, index).bits >> reasonShift) & 0xFu);
}

int Grid::passes(int index) const
{
    return solved(index) ? cellAt(*this, index).passes : 0;
}

std::array<model::ShownNumber, 10> Grid::values(int index) const
{
    const GridCell& cell = cellAt(*this, index);
    if (!(cell.bits & solvedBit))
        return {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    // A spilled cell's first hundredths slot holds its index into spilled, not a result.
    if (cell.bits & spilledBit)
        return spilled[static_cast<std::size_t>(cell.answer.hundredths[0])];
    return unpackAnswer(cell);
}

std::string Grid::failureLine(int index) const
{
    const GridCell& cell = cellAt(*this, index);
    if (cell.bits & solvedBit)
        return {};
    if (answer == Answer::Balance) // not kept: solved again, which costs less than keeping it
        return balanceRow(index).error;
    const auto reason = static_cast<model::AbortReason>((cell.bits >> reasonShift) & 0xFu);
    const int entry = static_cast<int>((cell.bits >> entryShift) & 0x3u);
    const GridCell::Refusal& r = cell.refusal;
    // An abort that named an entry or a character is rebuilt in that form; any other is rebuilt
    // from the settled surface and passes that keepRefusal stored.
    const model::SolveAbort abort =
        entry != 0 || (cell.bits & characterBit)
            ? model::SolveAbort(reason, entry,
                                cell.bits & characterBit ? std::optional<char32_t>(r.character)
                                                         : std::nullopt)
            : model::SolveAbort(reason, model::SettledSurface{r.T2cal, r.Tinf, r.Tin, cell.passes});
    std::optional<text::ShownBalance> balance;
    if (cell.bits & balanceBit)
        balance = text::ShownBalance{shown(r.balanceTs, (cell.bits >> wholeShift) & 1u),
                                     shown(r.balanceQ, (cell.bits >> (wholeShift + 1)) & 1u)};
    std::string line;
    text::appendFailureLine(line, abort, balance);
    return line;
}

std::optional<std::string> refusal(const GridCases& cases)
{
    // Two sweeps of the same input, then two of the same figure, are refused first. Iteration maps
    // accept only two varied inputs over the classic wall, and in balance maps the fixed figures
    // must make sense.
    const bool figured = cases.acrossFigure || cases.upFigure;
    if (!figured && cases.across == cases.up)
        return text::sameInputsSentence(static_cast<int>(cases.across));
    if (cases.acrossFigure && cases.acrossFigure == cases.upFigure)
        return text::sameFiguresSentence(*cases.acrossFigure);
    if (cases.answer == Answer::Iteration) {
        if (figured || !model::isClassic(cases.figures))
            return std::string(text::iterationClassicOnlySentence());
        return std::nullopt;
    }
    if (const auto refused = fixedUnsound(cases.figures, {cases.acrossFigure, cases.upFigure}))
        return text::figureFailureSentence(*refused);
    return std::nullopt;
}

Grid solveGrid(const GridCases& cases, int workers, SweepProgress& progress)
{
    // Plain input maps are checked here only for the same input swept twice; figure maps go
    // through the full refusal.
    if (cases.acrossFigure || cases.upFigure) {
        if (const std::optional<std::string> why = refusal(cases))
            throw std::invalid_argument(*why);
    } else if (cases.across == cases.up) {
        throw std::invalid_argument(text::sameInputsSentence(static_cast<int>(cases.across)));
    }
    Grid grid;
    grid.across = cases.across;
    grid.up = cases.up;
    try {
        // A step count outside minSteps to maxSteps is clamped rather than refused.
        grid.acrossTexts = sweepTexts(cases.acrossFrom, cases.acrossTo,
                                      std::clamp(cases.columns, minSteps, maxSteps));
        grid.upTexts = sweepTexts(cases.upFrom, cases.upTo,
                                  std::clamp(cases.rows, minSteps, maxSteps));
        grid.acrossFigure = cases.acrossFigure;
        grid.upFigure = cases.upFigure;
        grid.inputs = cases.fixed;
        if (!cases.acrossFigure && !cases.upFigure)
            grid.fixed = cases.fixed[static_cast<std::size_t>(grid.fixedInput())];
        grid.answer = cases.answer;
        grid.figures = cases.figures;
        // A varied figure's values, read as the batch reads its column.
        const auto valuesOf = [](const std::vector<std::string>& texts) {
            std::vector<double> values;
            values.reserve(texts.size());
            for (const std::string& t : texts)
                values.push_back(model::readEntry(t));
            return values;
        };
        const std::vector<double> acrossValues = cases.acrossFigure ? valuesOf(grid.acrossTexts)
                                                                    : std::vector<double>();
        const std::vector<double> upValues = cases.upFigure ? valuesOf(grid.upTexts)
                                                            : std::vector<double>();
        const std::size_t columns = grid.acrossTexts.size();
        // There is one cell per pair, in row-major order: cell i is column i % columns of row i /
        // columns.
        grid.cells.resize(columns * grid.upTexts.size());
        const auto across = static_cast<std::size_t>(cases.across);
        const auto up = static_cast<std::size_t>(cases.up);
        const auto fixed = static_cast<std::size_t>(grid.fixedInput());
        // This guards only spilled. Each call writes its own cell and only reads the rest, so the
        // cells need no lock.
        std::mutex spilling;
        grid.fault = solveInChunks(grid.cells.size(), workers, progress, [&](std::size_t i) {
            std::string_view fields[3];
            model::WallFigures wall = grid.figures;
            if (cases.acrossFigure || cases.upFigure) {
                // Every field starts from the fixed inputs. A varied figure is set on this cell's
                // own copy of the wall, and a varied input replaces its field.
                for (std::size_t k = 0; k < 3; ++k)
                    fields[k] = grid.inputs[k];
                if (cases.acrossFigure)
                    wall.set(*cases.acrossFigure, acrossValues[i % columns]);
                else
                    fields[across] = grid.acrossTexts[i % columns];
                if (cases.upFigure)
                    wall.set(*cases.upFigure, upValues[i / columns]);
                else
                    fields[up] = grid.upTexts[i / columns];
            } else {
                fields[across] = grid.acrossTexts[i % columns];
                fields[up] = grid.upTexts[i / columns];
                fields[fixed] = grid.fixed;
            }
            GridCell& cell = grid.cells[i];
            std::array<model::ShownNumber, 10> values{0.0, 0.0, 0.0, 0.0, 0.0,
                                                      0.0, 0.0, 0.0, 0.0, 0.0};
            if (grid.answer == Answer::Balance) {
                const model::BalanceCase solved = model::solveBalanceCase(fields[0], fields[1],
                                                                          fields[2], wall);
                if (!solved.answered()) {
                    // Its cause alone: its sentence is made again when asked for.
                    cell.bits = static_cast<std::uint32_t>(causeOf(solved)) << reasonShift;
                    return;
                }
                for (std::size_t k = 0; k < values.size(); ++k)
                    values[k] = text::shownBalanceValue(text::resultFields[k].quantity,
                                                        *solved.outcome.answer);
                // Set before packAnswer, which ORs in the whole-zero flags; assigning afterwards
                // would erase them.
                cell.bits = solvedBit;
            } else {
                const model::SolvedCase solved = model::solveCase(fields[0], fields[1], fields[2]);
                if (!solved.solved()) {
                    keepRefusal(cell, solved);
                    return;
                }
                for (std::size_t k = 0; k < values.size(); ++k)
                    values[k] = text::shownValue(text::resultFields[k].quantity, *solved.solution,
                                                 *solved.flows);
                cell.bits = solvedBit;
                cell.passes = solved.solution->passes;
            }
            if (!packAnswer(cell, values)) {
                const std::lock_guard lock(spilling);
                // The spilled index goes where the first hundredths result would be. The bits drop
                // the whole-zero flags, since the spilled ShownNumbers keep their own.
                cell.answer.hundredths[0] = static_cast<std::int32_t>(grid.spilled.size());
                grid.spilled.push_back(values);
                cell.bits = solvedBit | spilledBit;
            }
        });
    } catch (const std::bad_alloc&) {
        grid.fault = ComputeFault::NoMemory;
    }
    if (grid.fault != ComputeFault::None) {
        // On a fault no partial map is kept: cells and spilled are emptied, so the grid has no
        // cells to show.
        grid.cells = {};
        grid.spilled = {};
    }
    return grid;
}

namespace {

// Every cell's row, solved by `solve` in blocks on helper threads and handed to `take` in order.
template <typename Row, typename Solve>
ComputeFault forEachOf(const Grid& grid, int workers, const Solve& solve,
                       const std::function<void(const Row&)>& take)
{
    // Rows are solved 4096 at a time. 10,000 cells make blocks starting at 0, 4096 and 8192, the
    // last of 1808 rows, and the blocks alternate between the two buffers.
    constexpr std::size_t block = 4096;
    const std::size_t total = grid.cells.size();
    try {
        // Two blocks of rows: the helpers solve the next while the calling thread hands on
        // the one before, and the calling thread solves none.
        std::array<std::vector<Row>, 2> blocks;
        ComputeFault fault = ComputeFault::None;
        std::exception_ptr thrown;
        std::jthread solver; // last: joined before what it writes goes
        const auto solveBlock = [&](std::size_t first) {
            // The block thread runs solveInChunks as its calling thread with a progress of its
            // own, so nothing outside can cancel or count this pass.
            solver = startThread([&, first]() noexcept {
                try {
                    std::vector<Row>& rows = blocks[first / block % 2];
                    rows.resize(std::min(block, total - first));
                    SweepProgress progress;
                    fault = solveInChunks(rows.size(), workers, progress, [&](std::size_t k) {
                        solve(rows[k], static_cast<int>(first + k));
                    });
                } catch (...) {
                    thrown = std::current_exception();
                }
            });
        };
        if (total > 0)
            solveBlock(0);
        for (std::size_t first = 0; first < total; first += block) {
            // The thread is joined before the next block starts, so this block's fault and
            // exception are seen before its buffer is read.
            solver.join();
            if (thrown)
                std::rethrow_exception(thrown);
            if (fault != ComputeFault::None)
                return fault;
            // The next block is started before this one is handed on. It writes the other buffer,
            // so take can read this one while the next is solved.
            if (first + block < total)
                solveBlock(first + block);
            for (const Row& row : blocks[first / block % 2])
                take(row);
        }
    } catch (const std::system_error&) {
        // A std::system_error here, such as from a block thread that could not be started, is
        // reported as NoThread.
        return ComputeFault::NoThread;
    } catch (const std::bad_alloc&) {
        return ComputeFault::NoMemory;
    }
    return ComputeFault::None;
}

} // namespace

ComputeFault forEachRow(const Grid& grid, int workers,
                        const std::function<void(const rows::CaseRow&)>& take)
{
    return forEachOf<rows::CaseRow>(
        grid, workers,
        [&grid](rows::CaseRow& row, int index) {
            // Iteration rows are solved again from the cell's texts, not rebuilt from the packed
            // values.
            const std::array<std::string, 3> fields = grid.fields(index);
            rows::solveRow(row, fields[0], fields[1], fields[2]);
        },
        take);
}

ComputeFault forEachBalanceRow(const Grid& grid, int workers,
                               const std::function<void(const rows::BalanceRow&)>& take)
{
    return forEachOf<rows::BalanceRow>(
        grid, workers, [&grid](rows::BalanceRow& row, int index) { row = grid.balanceRow(index); },
        take);
}

std::optional<double> figureValue(const Grid& grid, int index, int figure)
{
    // Unsolved cells and figure numbers outside 0 to figureCount - 1 have no value; passesFigure
    // reads the pass count instead of a result.
    if (!grid.solved(index) || figure < 0 || figure >= figureCount)
        return std::nullopt;
    if (figure == passesFigure)
        return grid.passes(index);
    return grid.values(index)[static_cast<std::size_t>(figure)].value();
}

std::vector<CauseGroup> groupCauses(const Grid& grid)
{
    // Each cell's reason, null for a solved cell, is grouped using the map's width.
    return groupCauses(
        static_cast<int>(grid.cells.size()), [&grid](int i) { return grid.reason(i); },
        grid.columns());
}

std::vector<CauseGroupOf<text::BalanceCause>> groupBalanceCauses(const Grid& grid)
{
    return groupCausesOf<text::BalanceCause>(
        static_cast<int>(grid.cells.size()), [&grid](int i) { return grid.balanceCause(i); },
        grid.columns());
}

} // namespace studies
