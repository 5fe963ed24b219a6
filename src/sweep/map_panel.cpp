#include "sweep/map_panel.h"

#include "report/report_sheet.h"
#include "report/sweep_report.h"
#include "rows/case_row.h"
#include "studies/grid.h"
#include "sweep/count_box.h"
#include "sweep/map_view.h"
#include "text/failures.h"
#include "text/map_lines.h"
#include "text/names.h"
#include "text/report_text.h"
#include "text/shown_results.h"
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
#include <QToolTip>
#include <QVBoxLayout>

#include <optional>
#include <thread>

namespace sweep {

namespace {

// Where a map's range of each input starts and ends until the user says otherwise: wide
// enough to show where the model has answers and where not.
constexpr Range defaultRanges[] = {{"-150", "50"}, {"0", "1"}, {"50", "550"}};
// Steps that put the default ranges' values on round numbers.
constexpr int defaultSteps = 101;

} // namespace

MapPanel::MapPanel(QWidget* parent)
    : StudyPanel(parent, job_, QStringLiteral("map")), grid_(std::make_unique<studies::Grid>())
{
    setObjectName(QStringLiteral("mapPanel"));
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
    shownFixed_ = 1;
    fixedCaption_ = new QLabel(this);
    fixed_ = new QLineEdit(this);
    fixed_->setObjectName(QStringLiteral("mapFixed"));
    fixedCaption_->setBuddy(fixed_);
    fixedCaption_->setText(QString::fromUtf8(text::entryName(shownFixed_ + 1)) + u':');
    figure_ = new QComboBox(this);
    figure_->setObjectName(QStringLiteral("mapFigure"));
    for (const text::ResultField& field : text::resultFields)
        figure_->addItem(field.unit.empty() ? QString::fromUtf8(field.column)
                                            : QString::fromUtf8(field.column) + QStringLiteral(" (")
                                                  + QString::fromUtf8(field.unit) + u')');
    figure_->addItem(QString::fromUtf8(text::passesColumn));
    auto* figureCaption = new QLabel(QStringLiteral("Sho&w:"), this);
    figureCaption->setBuddy(figure_);
    QPushButton* compute = createComputeButton();
    controls->addWidget(fixedCaption_, 3, 0);
    controls->addWidget(fixed_, 3, 1);
    controls->addWidget(figureCaption, 3, 2, Qt::AlignRight);
    controls->addWidget(figure_, 3, 3);
    controls->addWidget(compute, 3, 4);
    controls->setColumnStretch(1, 2);
    controls->setColumnStretch(2, 1);
    controls->setColumnStretch(3, 1);
    return controls;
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
    for (int entry = 1; entry <= 3; ++entry)
        box->addItem(QString::fromUtf8(text::entryName(entry)));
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
    steps_[side] = new CountBox(this, [this, stepsName](const QString& typed) {
        say(QString::fromStdString(text::countRefusedSentence(stepsName, typed.toStdString(),
                                                              studies::minSteps,
                                                              studies::maxSteps)));
    });
    steps_[side]->setObjectName(name + QStringLiteral("Steps"));
    steps_[side]->setAccessibleName(QString::fromStdString(stepsName));
    steps_[side]->setRange(studies::minSteps, studies::maxSteps);
    steps_[side]->setValue(defaultSteps);
    steps_[side]->setKeyboardTracking(false);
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
    connect(fixed_, &QLineEdit::textEdited, this, [this](const QString& typed) {
        inputs_[static_cast<std::size_t>(shownFixed_)] = typed;
    });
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
}

void MapPanel::inputsChanged(QComboBox* changed)
{
    QComboBox* other = changed == inputBoxes_[0] ? inputBoxes_[1] : inputBoxes_[0];
    const int input = changed->currentIndex();
    if (other->currentIndex() == input) {
        // The other side takes the input this one had: neither the new one nor the fixed one.
        const QSignalBlocker quiet(other);
        other->setCurrentIndex(3 - input - shownFixed_);
        const int side = other == inputBoxes_[0] ? 0 : 1;
        froms_[side]->setText(QString::fromLatin1(defaultRanges[other->currentIndex()].from));
        tos_[side]->setText(QString::fromLatin1(defaultRanges[other->currentIndex()].to));
    }
    const int side = changed == inputBoxes_[0] ? 0 : 1;
    froms_[side]->setText(QString::fromLatin1(defaultRanges[input].from));
    tos_[side]->setText(QString::fromLatin1(defaultRanges[input].to));
    const int fixed = 3 - inputBoxes_[0]->currentIndex() - inputBoxes_[1]->currentIndex();
    if (fixed != shownFixed_) {
        shownFixed_ = fixed;
        fixedCaption_->setText(QString::fromUtf8(text::entryName(fixed + 1)) + u':');
        fixed_->setText(inputs_[static_cast<std::size_t>(fixed)]);
    }
    unsay();
}

MapPanel::Shown MapPanel::controls() const
{
    return {inputBoxes_[0]->currentIndex(),  inputBoxes_[1]->currentIndex(),
            froms_[0]->text().toStdString(), tos_[0]->text().toStdString(),
            froms_[1]->text().toStdString(), tos_[1]->text().toStdString(),
            fixed_->text().toStdString()};
}

std::string MapPanel::inputsOf(const Shown& s) const
{
    return text::mapInputs({s.across, s.acrossFrom, s.acrossTo, s.up, s.upFrom, s.upTo, s.fixed});
}

void MapPanel::compute()
{
    for (CountBox* box : steps_)
        if (box->refuse())
            return;
    clearForCompute();
    pointLine_->setText(QString::fromUtf8(text::mapHint()));
    QString problem;
    std::optional<double> bounds[4];
    const char* names[] = {"Across from", "Across to", "Up from", "Up to"};
    QLineEdit* edits[] = {froms_[0], tos_[0], froms_[1], tos_[1]};
    for (int k = 0; k < 4 && problem.isEmpty(); ++k)
        bounds[k] = readBound(*edits[k], names[k], problem);
    if (!problem.isEmpty()) {
        *grid_ = studies::Grid(); // no number outlives the inputs that made it
        shown_ = {};
        shownInputs_.clear();
        draw();
        failures_->setText(problem);
        return;
    }
    studies::GridCases cases;
    cases.across = static_cast<studies::Varied>(inputBoxes_[0]->currentIndex());
    cases.up = static_cast<studies::Varied>(inputBoxes_[1]->currentIndex());
    cases.acrossFrom = *bounds[0];
    cases.acrossTo = *bounds[1];
    cases.upFrom = *bounds[2];
    cases.upTo = *bounds[3];
    cases.columns = steps_[0]->value();
    cases.rows = steps_[1]->value();
    cases.fixed[static_cast<std::size_t>(shownFixed_)] = fixed_->text().toStdString();
    Shown shown = controls();
    std::string inputs = inputsOf(shown);
    const int workers = workers_;
    startCompute<studies::Grid>(
        job_, cases.columns * cases.rows,
        [cases, workers](studies::SweepProgress& progress) {
            return studies::solveGrid(cases, workers, progress);
        },
        [this, shown = std::move(shown), inputs = std::move(inputs)](studies::Grid grid) {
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
    const bool any = !grid_->cells.empty();
    view_->setGrid(any ? grid_.get() : nullptr, figure_->currentIndex(), figureName(),
                   any ? QString::fromStdString(
                       text::mapTitle(figureName().toStdString(), shownInputs_))
                       : QString());
    failures_->setText(any ? QString::fromStdString(
                           text::mapFailureLine(static_cast<int>(grid_->cells.size()),
                                                studies::causeCounts(studies::groupCauses(*grid_))))
                           : QString::fromUtf8(studies::faultSentence(grid_->fault)));
    enableExports(any);
    showLine();
}

bool MapPanel::stale() const
{
    return !grid_->cells.empty() && !(controls() == shown_);
}

std::string MapPanel::staleSentence() const
{
    return text::staleMapSentence(shownInputs_);
}

QString MapPanel::suggestedFileName(const QString& extension) const
{
    if (shown_.across < 0)
        return QStringLiteral("map.") + extension;
    const int figure = figure_->currentIndex();
    const std::string_view column = figure == studies::passesFigure
                                        ? text::passesColumn
                                        : text::resultFields[static_cast<std::size_t>(figure)]
                                              .column;
    const Shown& s = shown_;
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
    if (index < 0 || index >= static_cast<int>(grid_->cells.size()))
        return {};
    const std::array<std::string, 3> fields = grid_->fields(index);
    const std::string head = text::caseInputs(fields);
    if (!grid_->solved(index)) // why, as the batch says it: from what the cell kept
        return QString::fromStdString(text::refusedReadoutLine(head, grid_->failureLine(index)));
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

void MapPanel::hovered(int index, bool byPointer)
{
    if (index < 0) {
        QToolTip::hideText();
        return;
    }
    const QString line = describe(index);
    pointLine_->setText(line);
    if (byPointer)
        QToolTip::showText(QCursor::pos(), line, view_);
}

void MapPanel::activated(int index)
{
    if (index < 0 || index >= static_cast<int>(grid_->cells.size()))
        return;
    const std::array<std::string, 3> fields = grid_->fields(index);
    if (openCase_)
        openCase_({QString::fromStdString(fields[0]), QString::fromStdString(fields[1]),
                   QString::fromStdString(fields[2])});
    pointLine_->setText(QString::fromStdString(text::caseOpenedSentence(fields)));
}

bool MapPanel::writeCsv(const QString& path, QString* error) const
{
    // Solved once more off the window's thread, which waits: a cell keeps no row.
    std::string out;
    rows::appendHeader(out, rows::Format::Csv);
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
    return writePicture(view_->grab(), path, error);
}

bool MapPanel::writeReport(const QString& path, const QString& heading,
                           const report::ReportDetails& details, QString* error) const
{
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
