/*
 * Computes a two-dimensional grid of cases and shows one chosen figure of it as a map, alongside
 * failure counts, a readout of the hovered cell and exports. Each axis is either one of the three
 * inputs or a varied figure, with from, to and steps. The inputs on no axis go into the fixed
 * fields. compute reads the controls into a GridCases and runs solveGrid on worker threads through
 * job_. Its done callback stores the grid together with a snapshot of the controls, and draw shows
 * it. The snapshot is later compared with the controls to tell whether the map is stale. inputs_
 * keeps the typed text of each input, so the text follows the input when it moves between fixed
 * fields.
 */
#include "sweep/map_panel.h"

#include "report/report_sheet.h"
#include "report/sweep_report.h"
#include "rows/case_row.h"
#include "studies/grid.h"
#include "sweep/count_box.h"
#include "sweep/map_view.h"
#include "sweep/wall_fields.h"
#include "text/failures.h"
#include "text/figures.h"
#include "text/map_lines.h"
#include "text/names.h"
#include "text/report_text.h"
#include "text/shown_results.h"
#include "text/study_answer.h"
#include "text/sweep_lines.h"

#include <QComboBox>
#include <QCursor>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <thread>

namespace sweep {

namespace {

// Where a map's range of each input starts and ends until the user says otherwise: wide
// enough to show where the model has answers and where not.
constexpr Range defaultRanges[] = {{"-150", "50"}, {"0", "1"}, {"50", "550"}};
// Steps that put the default ranges' values on round numbers.
constexpr int defaultSteps = 101;

// An axis' column: its input's, or its figure's (items 3 and on).
std::string_view axisColumn(int item)
{
    // Items 0 to 2 are the inputs, in the order createSide adds them. Later items are figures; for
    // example, item 5 reads figureFields[2].
    return item < 3 ? text::inputColumns[static_cast<std::size_t>(item)]
                    : text::figureFields[static_cast<std::size_t>(item - 3)].column;
}

} // namespace

MapPanel::MapPanel(QWidget* parent)
    : StudyPanel(parent, job_, QStringLiteral("map")), grid_(std::make_unique<studies::Grid>())
{
    setObjectName(QStringLiteral("mapPanel"));
    // hardware_concurrency may report 0 when unknown, so at least one worker is kept.
    workers_ = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    QGridLayout* controls = createControls();
    createLines();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(view_, 1);
    layout->addWidget(line_);
    layout->addWidget(failures_);
    layout->addWidget(pointLine_);
    layout->addLayout(createExportRow(
        {{"exportCsv", "Export cases as &CSV…", "Export cases", "csv", "CSV files (*.csv)",
          [this](const QString& path, QString* error) { return writeCsv(path, error); }},
         {"exportPng", "Export map as P&NG…", "Export map", "png", "PNG pictures (*.png)",
          [this](const QString& path, QString* error) { return writePng(path, error); }}}));
    // Connections are made last, so setting defaults during construction triggers no handler.
    connectControls();
}

QGridLayout* MapPanel::createControls()
{
    auto* controls = new QGridLayout;
    controls->addWidget(new QLabel(QStringLiteral("From"), this), 0, 2);
    controls->addWidget(new QLabel(QStringLiteral("To"), this), 0, 3);
    controls->addWidget(new QLabel(QStringLiteral("Steps"), this), 0, 4);
    for (int side = 0; side < 2; ++side)
        createSide(*controls, side);
    // The default axes are items 0 and 2, leaving input 1 fixed. showFixed compares against this
    // value to notice when the fixed input moves.
    shownFixed_ = 1;
    fixedCaption_ = new QLabel(this);
    fixed_ = new QLineEdit(this);
    fixed_->setObjectName(QStringLiteral("mapFixed"));
    fixedCaption_->setBuddy(fixed_);
    // entryName counts inputs from 1, while shownFixed_ counts from 0.
    fixedCaption_->setText(QString::fromUtf8(text::entryName(shownFixed_ + 1)) + u':');
    figure_ = new QComboBox(this);
    figure_->setObjectName(QStringLiteral("mapFigure"));
    // One item per result field, then passes. The combo index therefore doubles as the result
    // field index, and draw treats studies::passesFigure as the passes item.
    for (const text::ResultField& field : text::resultFields)
        figure_->addItem(field.unit.empty() ? QString::fromUtf8(field.column)
                                            : QString::fromUtf8(field.column) + QStringLiteral(" (")
                                                  + QString::fromUtf8(field.unit) + u')');
    figure_->addItem(QString::fromUtf8(text::passesColumn));
    auto* figureCaption = new QLabel(QStringLiteral("Sho&w:"), this);
    figureCaption->setBuddy(figure_);
    QPushButton* compute = createComputeButton();
    // Row 3 holds the first fixed input, the figure to show and the Compute button.
    controls->addWidget(fixedCaption_, 3, 0);
    controls->addWidget(fixed_, 3, 1);
    controls->addWidget(figureCaption, 3, 2, Qt::AlignRight);
    controls->addWidget(figure_, 3, 3);
    controls->addWidget(compute, 3, 4);
    createAnswerRow(*controls);
    // Only the text columns stretch; the steps column keeps its natural width.
    controls->setColumnStretch(1, 2);
    controls->setColumnStretch(2, 1);
    controls->setColumnStretch(3, 1);
    return controls;
}

void MapPanel::createAnswerRow(QGridLayout& controls)
{
    // Where a figure is an axis, the inputs it leaves fixed beside the first; hidden otherwise.
    for (std::size_t k = 0; k < more_.size(); ++k) {
        // The k-th extra field sits in columns 2k and 2k+1 of row 4. Its name continues the
        // numbering of "mapFixed" from 2.
        more_[k] = new QLineEdit(this);
        more_[k]->setObjectName(QStringLiteral("mapFixed") + QString::number(k + 2));
        moreCaptions_[k] = new QLabel(this);
        moreCaptions_[k]->setBuddy(more_[k]);
        controls.addWidget(moreCaptions_[k], 4, static_cast<int>(2 * k));
        controls.addWidget(more_[k], 4, static_cast<int>(2 * k + 1));
        moreCaptions_[k]->hide();
        more_[k]->hide();
    }
    answerBox_ = WallFields::createAnswerBox(this, QStringLiteral("mapAnswer"));
    wall_ = new WallFields(this, QStringLiteral("mapWallFigures"), QStringLiteral("mapWall_"));
    wallToggle_ = wall_->createToggle(this, QStringLiteral("mapWallAndAir"));
    // &A is the across axis' here.
    auto* caption = new QLabel(QStringLiteral("An&swer:"), this);
    caption->setBuddy(answerBox_);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(caption);
    row->addWidget(answerBox_);
    row->addWidget(wallToggle_);
    // The answer row spans all five grid columns; the wall fields take row 6.
    controls.addLayout(row, 5, 0, 1, 5);
    controls.addWidget(wall_, 6, 0, 1, 5);
}

void MapPanel::createSide(QGridLayout& controls, int side)
{
    const char* sides[] = {"Across", "Up"};
    const char* captions[] = {"&Across:", "&Up:"};
    const char* names[] = {"mapAcross", "mapUp"};
    const QString name = QString::fromLatin1(names[side]);
    const QString words = QString::fromLatin1(sides[side]);
    auto* box = new QComboBox(this);
    box->setObjectName(name);
    int longest = 0;
    // Inputs are numbered from 1 for entryName. longest measures only the inputs' names, which
    // then set the box's minimum width.
    for (int entry = 1; entry <= 3; ++entry) {
        box->addItem(QString::fromUtf8(text::entryName(entry)));
        longest = std::max(longest, static_cast<int>(box->itemText(entry - 1).size()));
    }
    for (const model::Figure figure : model::allFigures)
        box->addItem(QString::fromStdString(text::variedFigureName(figure)));
    // The figures' long names widen neither the box nor the window: the inputs' names fit.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setIconSize(QSize(0, 0));
    box->setMinimumContentsLength(longest);
    // Across starts on the first input and up on the third, which matches shownFixed_ starting at
    // 1.
    box->setCurrentIndex(side == 0 ? 0 : 2);
    inputBoxes_[side] = box;
    auto* caption = new QLabel(QString::fromLatin1(captions[side]), this);
    caption->setBuddy(box);
    froms_[side] = new QLineEdit(this);
    froms_[side]->setObjectName(name + QStringLiteral("From"));
    froms_[side]->setAccessibleName(words + QStringLiteral(" from"));
    tos_[side] = new QLineEdit(this);
    tos_[side]->setObjectName(name + QStringLiteral("To"));
    tos_[side]->setAccessibleName(words + QStringLiteral(" to"));
    const std::string stepsName = "Steps " + std::string(side == 0 ? "across" : "up");
    // A refused count shows a sentence naming this box and the allowed range.
    steps_[side] = new CountBox(this, [this, stepsName](const QString& typed) {
        say(QString::fromStdString(text::countRefusedSentence(stepsName, typed.toStdString(),
                                                              studies::minSteps,
                                                              studies::maxSteps)));
    });
    steps_[side]->setObjectName(name + QStringLiteral("Steps"));
    steps_[side]->setAccessibleName(QString::fromStdString(stepsName));
    steps_[side]->setRange(studies::minSteps, studies::maxSteps);
    steps_[side]->setValue(defaultSteps);
    // Without keyboard tracking, the value only changes when editing ends.
    steps_[side]->setKeyboardTracking(false);
    // Every item is below 3 here, so it indexes defaultRanges directly.
    const int input = box->currentIndex();
    froms_[side]->setText(QString::fromLatin1(defaultRanges[input].from));
    tos_[side]->setText(QString::fromLatin1(defaultRanges[input].to));
    controls.addWidget(caption, side + 1, 0);
    controls.addWidget(box, side + 1, 1);
    controls.addWidget(froms_[side], side + 1, 2);
    controls.addWidget(tos_[side], side + 1, 3);
    controls.addWidget(steps_[side], side + 1, 4);
}

void MapPanel::createLines()
{
    view_ = new MapView(this);
    line_ = createSaidLine("mapLine");
    failures_ = new QLabel(this);
    failures_->setObjectName(QStringLiteral("mapFailures"));
    failures_->setWordWrap(true);
    pointLine_ = new QLabel(QString::fromUtf8(text::mapHint()), this);
    pointLine_->setObjectName(QStringLiteral("mapPointLine"));
    pointLine_->setWordWrap(true);
    pointLine_->setTextInteractionFlags(Qt::TextSelectableByMouse);
}

void MapPanel::connectControls()
{
    for (QComboBox* box : inputBoxes_)
        connect(box, &QComboBox::currentIndexChanged, this, [this, box] { inputsChanged(box); });
    for (QLineEdit* edit : {froms_[0], froms_[1], tos_[0], tos_[1], fixed_})
        connect(edit, &QLineEdit::textChanged, this, &MapPanel::unsay);
    // textEdited fires only on typing, not on setText. showFixed's refills therefore never
    // overwrite inputs_.
    connect(fixed_, &QLineEdit::textEdited, this, [this](const QString& typed) {
        inputs_[static_cast<std::size_t>(shownFixed_)] = typed;
    });
    for (std::size_t k = 0; k < more_.size(); ++k) {
        connect(more_[k], &QLineEdit::textChanged, this, &MapPanel::unsay);
        connect(more_[k], &QLineEdit::textEdited, this, [this, k](const QString& typed) {
            // A negative entry marks a hidden extra field, which holds no input.
            if (moreInputs_[k] >= 0)
                inputs_[static_cast<std::size_t>(moreInputs_[k])] = typed;
        });
    }
    connect(answerBox_, &QComboBox::currentIndexChanged, this, &MapPanel::unsay);
    for (QLineEdit* edit : wall_->fields())
        connect(edit, &QLineEdit::textChanged, this, &MapPanel::unsay);
    // Changing the shown figure redraws the grid already computed; it does not compute again.
    connect(figure_, &QComboBox::currentIndexChanged, this, &MapPanel::draw);
    connect(view_, &MapView::cellHovered, this, &MapPanel::hovered);
    connect(view_, &MapView::cellActivated, this, &MapPanel::activated);
}

MapPanel::~MapPanel()
{
    stopJob(); // no thread outlives the grid it writes
}

void MapPanel::setInputs(const QString& ambient, const QString& emissivity, const QString& inside)
{
    inputs_ = {ambient, emissivity, inside};
    fixed_->setText(inputs_[static_cast<std::size_t>(shownFixed_)]);
    for (std::size_t k = 0; k < more_.size(); ++k)
        if (moreInputs_[k] >= 0)
            more_[k]->setText(inputs_[static_cast<std::size_t>(moreInputs_[k])]);
}

void MapPanel::inputsChanged(QComboBox* changed)
{
    // The box has already changed, so axisItems_ still holds each side's previous item.
    const int side = changed == inputBoxes_[0] ? 0 : 1;
    const int other = 1 - side;
    const int item = changed->currentIndex();
    // Two sides never hold the same item: the other side takes this side's previous item and its
    // default range. For example, with across on item 0 and up on item 2, choosing item 2 across
    // moves up to item 0. The blocker keeps that change from calling this method again.
    if (inputBoxes_[other]->currentIndex() == item) {
        // The other side takes what this one had: never one input or figure on both.
        const QSignalBlocker quiet(inputBoxes_[other]);
        inputBoxes_[other]->setCurrentIndex(axisItems_[side]);
        axisItems_[other] = axisItems_[side];
        setRange(other, axisItems_[other]);
    }
    axisItems_[side] = item;
    setRange(side, item);
    showFixed();
    unsay();
}

void MapPanel::setRange(int side, int item)
{
    // A figure axis takes the default range that WallFields gives for that figure.
    const Range range = item < 3 ? defaultRanges[item]
                                 : WallFields::defaultRange(static_cast<std::size_t>(item - 3));
    froms_[side]->setText(QString::fromLatin1(range.from));
    tos_[side]->setText(QString::fromLatin1(range.to));
}

std::optional<model::Figure> MapPanel::axisFigure(int side) const
{
    const int item = inputBoxes_[side]->currentIndex();
    if (item < 3)
        return std::nullopt;
    return model::allFigures[static_cast<std::size_t>(item - 3)];
}

void MapPanel::showFixed()
{
    // The inputs on no axis: the first in the fixed field, the others beside it.
    std::vector<int> fixed;
    // Because the two axes differ, at least one input stays fixed: one when both axes are inputs,
    // two with one figure axis, three with two. That makes fixed.front() always valid.
    for (int input = 0; input < 3; ++input)
        if (inputBoxes_[0]->currentIndex() != input && inputBoxes_[1]->currentIndex() != input)
            fixed.push_back(input);
    if (fixed.front() != shownFixed_) {
        shownFixed_ = fixed.front();
        fixedCaption_->setText(QString::fromUtf8(text::entryName(shownFixed_ + 1)) + u':');
        fixed_->setText(inputs_[static_cast<std::size_t>(shownFixed_)]);
    }
    for (std::size_t k = 0; k < more_.size(); ++k) {
        // Extra field k shows fixed[k + 1]. For example, with across on the first input and up on
        // a figure, fixed is {1, 2}: the main field shows input 1, more_[0] shows input 2, and
        // more_[1] is hidden.
        const bool shown = k + 1 < fixed.size();
        const int input = shown ? fixed[k + 1] : -1;
        // Text is refilled only when a field's input changes, so what was typed stays put.
        if (input != moreInputs_[k] && shown) {
            moreCaptions_[k]->setText(QString::fromUtf8(text::entryName(input + 1)) + u':');
            more_[k]->setText(inputs_[static_cast<std::size_t>(input)]);
        }
        moreInputs_[k] = input;
        moreCaptions_[k]->setVisible(shown);
        more_[k]->setVisible(shown);
    }
    // The wall fields are told which figures are on the axes.
    wall_->setVaried({axisFigure(0), axisFigure(1)});
}

MapPanel::Shown MapPanel::controls() const
{
    // This is the snapshot compared by stale(); the extra fields are filled below only where they
    // are shown.
    Shown now{inputBoxes_[0]->currentIndex(),
              inputBoxes_[1]->currentIndex(),
              froms_[0]->text().toStdString(),
              tos_[0]->text().toStdString(),
              froms_[1]->text().toStdString(),
              tos_[1]->text().toStdString(),
              fixed_->text().toStdString(),
              answerBox_->currentIndex(),
              {},
              wall_->texts({axisFigure(0), axisFigure(1)})};
    for (std::size_t k = 0; k < more_.size(); ++k)
        if (moreInputs_[k] >= 0)
            now.more[k] = more_[k]->text().toStdString();
    return now;
}

std::string MapPanel::inputsOf(const Shown& s) const
{
    // The iteration answer with two input axes uses the plain map wording. Any other combination
    // is described with its fixed inputs and changed wall figures.
    if (s.answer == 0 && s.across < 3 && s.up < 3)
        return text::mapInputs(
            {s.across, s.acrossFrom, s.acrossTo, s.up, s.upFrom, s.upTo, s.fixed});
    std::array<std::string, 3> inputs;
    std::array<bool, 3> fixed{};
    inputs[static_cast<std::size_t>(shownFixed_)] = s.fixed;
    fixed[static_cast<std::size_t>(shownFixed_)] = true;
    for (std::size_t k = 0; k < more_.size(); ++k)
        if (moreInputs_[k] >= 0) {
            inputs[static_cast<std::size_t>(moreInputs_[k])] = s.more[k];
            fixed[static_cast<std::size_t>(moreInputs_[k])] = true;
        }
    return text::balanceMapInputs({axisColumn(s.across), s.acrossFrom, s.acrossTo, axisColumn(s.up),
                                   s.upFrom, s.upTo},
                                  inputs, fixed, wall_->changed({axisFigure(0), axisFigure(1)}));
}

void MapPanel::compute()
{
    // A refused step count ends the compute before anything is cleared.
    for (CountBox* box : steps_)
        if (box->refuse())
            return;
    clearForCompute();
    pointLine_->setText(QString::fromUtf8(text::mapHint()));
    QString problem;
    std::optional<double> bounds[4];
    const char* names[] = {"Across from", "Across to", "Up from", "Up to"};
    QLineEdit* edits[] = {froms_[0], tos_[0], froms_[1], tos_[1]};
    // Reading stops at the first bad bound; the optionals are dereferenced only when no problem
    // was found.
    for (int k = 0; k < 4 && problem.isEmpty(); ++k)
        bounds[k] = readBound(*edits[k], names[k], problem);
    studies::GridCases cases;
    if (problem.isEmpty() && wall_->read(cases.figures, {axisFigure(0), axisFigure(1)}, problem)) {
        // Figure items are clamped to 2 in the Varied cast, and the figure itself travels in
        // acrossFigure or upFigure.
        cases.across = static_cast<studies::Varied>(std::min(inputBoxes_[0]->currentIndex(), 2));
        cases.up = static_cast<studies::Varied>(std::min(inputBoxes_[1]->currentIndex(), 2));
        cases.acrossFigure = axisFigure(0);
        cases.upFigure = axisFigure(1);
        // The answer box's item order must match studies::Answer.
        cases.answer = static_cast<studies::Answer>(answerBox_->currentIndex());
        if (const std::optional<std::string> why = studies::refusal(cases))
            problem = QString::fromStdString(*why);
    }
    if (!problem.isEmpty()) {
        *grid_ = studies::Grid(); // no number outlives the inputs that made it
        // Clearing the snapshot and its text with the grid stops stale() and the file names from
        // describing a map that is gone.
        shown_ = {};
        shownInputs_.clear();
        draw();
        failures_->setText(problem);
        return;
    }
    cases.acrossFrom = *bounds[0];
    cases.acrossTo = *bounds[1];
    cases.upFrom = *bounds[2];
    cases.upTo = *bounds[3];
    cases.columns = steps_[0]->value();
    cases.rows = steps_[1]->value();
    cases.fixed[static_cast<std::size_t>(shownFixed_)] = fixed_->text().toStdString();
    for (std::size_t k = 0; k < more_.size(); ++k)
        if (moreInputs_[k] >= 0)
            cases.fixed[static_cast<std::size_t>(moreInputs_[k])] = more_[k]->text().toStdString();
    // The snapshot is taken at the start, so edits made during the compute make the finished map
    // stale.
    Shown shown = controls();
    std::string inputs = inputsOf(shown);
    // The worker count and cases are copied into the work lambda, so the thread reads no member of
    // the panel.
    const int workers = workers_;
    startCompute<studies::Grid>(
        job_, cases.columns * cases.rows,
        [cases, workers](studies::SweepProgress& progress) {
            return studies::solveGrid(cases, workers, progress);
        },
        [this, shown = std::move(shown), inputs = std::move(inputs)](studies::Grid grid) {
            // A grid that ended with a fault is still stored, so draw can show its fault sentence,
            // but it gets no snapshot or inputs text.
            const bool ended = grid.fault == studies::ComputeFault::None;
            *grid_ = std::move(grid);
            shown_ = ended ? shown : Shown{};
            shownInputs_ = ended ? inputs : std::string();
        });
}

void MapPanel::showResult()
{
    draw();
}

std::string MapPanel::cancelledSentence(int done, int cases) const
{
    return text::mapCancelledSentence(done, cases, shownInputs_);
}

std::string MapPanel::progressText(int done, int cases) const
{
    return text::mapProgressText(done, cases);
}

QString MapPanel::figureName() const
{
    return figure_->currentText();
}

void MapPanel::draw()
{
    // The balance answers without passes: a map of it has none to show.
    qobject_cast<QStandardItemModel*>(figure_->model())
        ->item(studies::passesFigure)
        ->setEnabled(!atBalance());
    if (atBalance() && figure_->currentIndex() == studies::passesFigure) {
        figure_->setCurrentIndex(0); // draws again
        return;
    }
    // An empty grid hands the view null and shows the grid's fault sentence instead of failure
    // counts.
    const bool any = !grid_->cells.empty();
    const std::string title = atBalance()
                                  ? text::balanceMapTitle(figureName().toStdString(), shownInputs_)
                                  : text::mapTitle(figureName().toStdString(), shownInputs_);
    view_->setGrid(any ? grid_.get() : nullptr, figure_->currentIndex(), figureName(),
                   any ? QString::fromStdString(title) : QString());
    const int cases = static_cast<int>(grid_->cells.size());
    std::string line;
    // At the balance, failures are counted by balance cause; otherwise by the solve's abort
    // causes.
    if (atBalance()) {
        std::vector<std::pair<text::BalanceCause, int>> counts;
        for (const auto& group : studies::groupBalanceCauses(*grid_))
            counts.emplace_back(group.cause, group.cases);
        line = text::mapBalanceFailureLine(cases, counts);
    } else {
        line = text::mapFailureLine(cases, studies::causeCounts(studies::groupCauses(*grid_)));
    }
    failures_->setText(any ? QString::fromStdString(line)
                           : QString::fromUtf8(studies::faultSentence(grid_->fault)));
    // The report is the iteration's: a map at the balance has its cases and picture exported.
    enableExports(any, any && !atBalance());
    showLine();
}

bool MapPanel::stale() const
{
    // A map counts as stale only while one is shown and the controls differ from the snapshot
    // taken for it.
    return !grid_->cells.empty() && !(controls() == shown_);
}

std::string MapPanel::staleSentence() const
{
    return text::staleMapSentence(shownInputs_);
}

QString MapPanel::suggestedFileName(const QString& extension) const
{
    // A negative across item means there is no snapshot, which gives a generic name.
    if (shown_.across < 0)
        return QStringLiteral("map.") + extension;
    const int figure = figure_->currentIndex();
    const std::string_view column = figure == studies::passesFigure
                                        ? text::passesColumn
                                        : text::resultFields[static_cast<std::size_t>(figure)]
                                              .column;
    const Shown& s = shown_;
    if (atBalance())
        return QString::fromStdString(
                   text::balanceMapFileName(column, {axisColumn(s.across), s.acrossFrom, s.acrossTo,
                                                     axisColumn(s.up), s.upFrom, s.upTo}))
               + u'.' + extension;
    return QString::fromStdString(text::mapFileName(column, {s.across, s.acrossFrom, s.acrossTo,
                                                             s.up, s.upFrom, s.upTo, s.fixed}))
           + u'.' + extension;
}

QString MapPanel::reportHeading() const
{
    return QString::fromUtf8(text::report::mapHeading);
}

QString MapPanel::describe(int index) const
{
    // Indexes outside the grid, including -1 from the view, describe nothing.
    if (index < 0 || index >= static_cast<int>(grid_->cells.size()))
        return {};
    if (atBalance())
        return describeBalance(index);
    const std::array<std::string, 3> fields = grid_->fields(index);
    const std::string head = text::caseInputs(fields);
    if (!grid_->solved(index)) // why, as the batch says it: from what the cell kept
        return QString::fromStdString(text::refusedReadoutLine(head, grid_->failureLine(index)));
    // The ten shown numbers pair with the first ten result fields; passes are appended after them.
    const std::array<model::ShownNumber, 10> values = grid_->values(index);
    std::array<std::string, 10> texts;
    std::vector<text::Figure> figures;
    for (std::size_t k = 0; k < texts.size(); ++k) {
        texts[k] = model::formatShown(values[k]);
        figures.push_back({text::resultFields[k].column, texts[k], text::resultFields[k].unit});
    }
    const std::string passes = std::to_string(grid_->passes(index));
    figures.push_back({text::passesColumn, passes, {}});
    return QString::fromStdString(text::readoutLine(head, figures));
}

QString MapPanel::describeBalance(int index) const
{
    // The cell's row, solved again as `--answer balance` writes it: Ra, regime and notice too.
    const rows::BalanceRow row = grid_->balanceRow(index);
    const std::string head = text::balanceCaseInputs(grid_->fields(index),
                                                     grid_->figureTexts(index));
    if (!row.answered)
        return QString::fromStdString(text::refusedReadoutLine(head, row.error));
    std::vector<text::Figure> figures;
    for (std::size_t k = 0; k < row.texts.size(); ++k)
        figures.push_back({text::resultFields[k].column, row.texts[k], text::resultFields[k].unit});
    figures.push_back({text::raColumn, row.Ra, {}});
    figures.push_back({text::regimeColumn, row.regime, {}});
    std::string line = text::readoutLine(head, figures);
    // A non-empty notice is added as its own sentence after the figures.
    if (!row.notice.empty())
        line += ". " + row.notice;
    return QString::fromStdString(line);
}

void MapPanel::hovered(int index, bool byPointer)
{
    // A negative index means the pointer or focus left the cells, so only the tool tip is hidden
    // and the line keeps its text.
    if (index < 0) {
        QToolTip::hideText();
        return;
    }
    const QString line = describe(index);
    pointLine_->setText(line);
    // Keyboard moves update only the line; a tool tip follows the pointer alone.
    if (byPointer)
        QToolTip::showText(QCursor::pos(), line, view_);
}

void MapPanel::activated(int index)
{
    if (index < 0 || index >= static_cast<int>(grid_->cells.size()))
        return;
    const std::array<std::string, 3> fields = grid_->fields(index);
    // The open-case callback is optional; the sentence is shown either way.
    if (openCase_)
        openCase_({QString::fromStdString(fields[0]), QString::fromStdString(fields[1]),
                   QString::fromStdString(fields[2])});
    pointLine_->setText(QString::fromStdString(text::caseOpenedSentence(fields)));
}

bool MapPanel::writeCsv(const QString& path, QString* error) const
{
    // Solved once more off the window's thread, which waits: a cell keeps no row.
    std::string out;
    if (atBalance()) {
        // As `--answer balance` writes the same cases, each varied figure as a column.
        const rows::FigureColumns carried = grid_->carried();
        rows::appendBalanceHeader(out, rows::Format::Csv, carried);
        const studies::ComputeFault fault = studies::forEachBalanceRow(
            *grid_, workers_, [&out, &carried](const rows::BalanceRow& row) {
                rows::appendBalanceRow(out, row, rows::Format::Csv, carried);
            });
        // On a fault nothing is written, so no partial file is left.
        if (fault != studies::ComputeFault::None) {
            if (error)
                *error = QString::fromUtf8(studies::faultSentence(fault));
            return false;
        }
        return writeBytes(path, out, error);
    }
    rows::appendHeader(out, rows::Format::Csv);
    // Each cell is solved again here and appended to the CSV in the same format as the batch rows.
    const studies::ComputeFault fault = studies::forEachRow(*grid_, workers_,
                                                            [&out](const rows::CaseRow& row) {
                                                                rows::appendRow(out, row,
                                                                                rows::Format::Csv);
                                                            });
    if (fault != studies::ComputeFault::None) {
        if (error)
            *error = QString::fromUtf8(studies::faultSentence(fault));
        return false;
    }
    return writeBytes(path, out, error);
}

bool MapPanel::writePng(const QString& path, QString* error) const
{
    // The picture is the view widget as it stands, at its current size.
    return writePicture(view_->grab(), path, error);
}

bool MapPanel::writeReport(const QString& path, const QString& heading,
                           const report::ReportDetails& details, QString* error) const
{
    // Balance maps have no report; the sentence says why instead.
    if (atBalance()) {
        if (error)
            *error = QString::fromUtf8(text::balanceMapReportSentence());
        return false;
    }
    // An empty grid goes in as null. The painter lambda draws the view's figure into whatever area
    // the report gives it.
    const report::MapReport report{heading,
                                   grid_->cells.empty() ? nullptr : grid_.get(),
                                   shown_.acrossFrom,
                                   shown_.acrossTo,
                                   shown_.upFrom,
                                   shown_.upTo,
                                   view_->size(),
                                   [this](QPainter& painter, const QRectF& area) {
                                       view_->drawFigure(painter, area);
                                   }};
    return tell(report::writeMapReport(path, report, versionText(), QDateTime::currentDateTime(),
                                       details),
                error);
}

} // namespace sweep
