#include "sweep/map_panel.h"

#include "model/entry.h"
#include "model/solve_abort.h"
#include "report/report_dialog.h"
#include "report/report_sheet.h"
#include "report/sweep_report.h"
#include "report/whole_file.h"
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

#include <QBuffer>
#include <QComboBox>
#include <QCursor>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

#include <optional>
#include <thread>

namespace sweep {

namespace {

// Where a map's range of each input starts and ends until the user says otherwise: wide
// enough to show where the model has answers and where not.
struct Range {
    const char* from;
    const char* to;
};
constexpr Range defaultRanges[] = {{"-150", "50"}, {"0", "1"}, {"50", "550"}};
// Steps that put the default ranges' values on round numbers.
constexpr int defaultSteps = 101;

// A bound of a range, read as an entry is read; nothing when it is not a number.
std::optional<double> readBound(const QLineEdit& edit, std::string_view name, QString& problem)
{
    try {
        return model::readEntry(edit.text().toStdString());
    } catch (const model::SolveAbort& abort) {
        problem = QString::fromStdString(text::entryFailureSentence(name, abort));
        return std::nullopt;
    }
}

} // namespace

MapPanel::MapPanel(QWidget* parent) : QWidget(parent), grid_(std::make_unique<studies::Grid>())
{
    setObjectName(QStringLiteral("mapPanel"));
    workers_ = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    auto* controls = new QGridLayout;
    const char* sides[] = {"Across", "Up"};
    const char* captions[] = {"&Across:", "&Up:"};
    const char* names[] = {"mapAcross", "mapUp"};
    controls->addWidget(new QLabel(QStringLiteral("From"), this), 0, 2);
    controls->addWidget(new QLabel(QStringLiteral("To"), this), 0, 3);
    controls->addWidget(new QLabel(QStringLiteral("Steps"), this), 0, 4);
    for (int side = 0; side < 2; ++side) {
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
            said_ = QString::fromStdString(
                text::countRefusedSentence(stepsName, typed.toStdString(), studies::minSteps,
                                           studies::maxSteps));
            showLine();
        });
        steps_[side]->setObjectName(name + QStringLiteral("Steps"));
        steps_[side]->setAccessibleName(QString::fromStdString(stepsName));
        steps_[side]->setRange(studies::minSteps, studies::maxSteps);
        steps_[side]->setValue(defaultSteps);
        steps_[side]->setKeyboardTracking(false);
        const int input = box->currentIndex();
        froms_[side]->setText(QString::fromLatin1(defaultRanges[input].from));
        tos_[side]->setText(QString::fromLatin1(defaultRanges[input].to));
        controls->addWidget(caption, side + 1, 0);
        controls->addWidget(box, side + 1, 1);
        controls->addWidget(froms_[side], side + 1, 2);
        controls->addWidget(tos_[side], side + 1, 3);
        controls->addWidget(steps_[side], side + 1, 4);
    }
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
    computeButton_ = new QPushButton(QStringLiteral("Compute"), this);
    computeButton_->setObjectName(QStringLiteral("mapCompute"));
    controls->addWidget(fixedCaption_, 3, 0);
    controls->addWidget(fixed_, 3, 1);
    controls->addWidget(figureCaption, 3, 2, Qt::AlignRight);
    controls->addWidget(figure_, 3, 3);
    controls->addWidget(computeButton_, 3, 4);
    controls->setColumnStretch(1, 2);
    controls->setColumnStretch(2, 1);
    controls->setColumnStretch(3, 1);

    view_ = new MapView(this);
    line_ = new QLabel(this);
    line_->setObjectName(QStringLiteral("mapLine"));
    line_->setWordWrap(true);
    line_->hide();
    failures_ = new QLabel(this);
    failures_->setObjectName(QStringLiteral("mapFailures"));
    failures_->setWordWrap(true);
    pointLine_ = new QLabel(QString::fromUtf8(text::mapHint()), this);
    pointLine_->setObjectName(QStringLiteral("mapPointLine"));
    pointLine_->setWordWrap(true);
    pointLine_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("mapProgress"));
    progress_->setMinimumWidth(260);
    progress_->hide();
    cancelButton_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton_->setObjectName(QStringLiteral("mapCancel"));
    cancelButton_->hide();
    poll_ = new QTimer(this);
    poll_->setInterval(50);
    auto* exportRow = new QHBoxLayout;
    exportRow->addWidget(progress_);
    exportRow->addWidget(cancelButton_);
    exportRow->addStretch(1);
    const char* exportNames[] = {"mapExportCsv", "mapExportPng"};
    const char* exportTexts[] = {"Export cases as &CSV…", "Export map as P&NG…"};
    for (int i = 0; i < 2; ++i) {
        exports_[i] = new QPushButton(QString::fromUtf8(exportTexts[i]), this);
        exports_[i]->setObjectName(QString::fromLatin1(exportNames[i]));
        exports_[i]->setEnabled(false);
        exportRow->addWidget(exports_[i]);
    }
    reportButton_ = new QPushButton(QStringLiteral("Save &report…"), this);
    reportButton_->setObjectName(QStringLiteral("mapSaveReport"));
    reportButton_->setEnabled(false);
    exportRow->addWidget(reportButton_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(view_, 1);
    layout->addWidget(line_);
    layout->addWidget(failures_);
    layout->addWidget(pointLine_);
    layout->addLayout(exportRow);

    for (QComboBox* box : inputBoxes_)
        connect(box, &QComboBox::currentIndexChanged, this, [this, box] { inputsChanged(box); });
    for (QLineEdit* edit : {froms_[0], froms_[1], tos_[0], tos_[1], fixed_})
        connect(edit, &QLineEdit::textChanged, this, [this] {
            said_.clear();
            showLine();
        });
    connect(fixed_, &QLineEdit::textEdited, this, [this](const QString& typed) {
        inputs_[static_cast<std::size_t>(shownFixed_)] = typed;
    });
    connect(figure_, &QComboBox::currentIndexChanged, this, &MapPanel::draw);
    connect(computeButton_, &QPushButton::clicked, this, &MapPanel::compute);
    connect(cancelButton_, &QPushButton::clicked, this, &MapPanel::cancel);
    connect(poll_, &QTimer::timeout, this, &MapPanel::showProgress);
    connect(view_, &MapView::cellHovered, this, &MapPanel::hovered);
    connect(view_, &MapView::cellActivated, this, &MapPanel::activated);
    const auto exportTo = [this](const QString& title, const QString& extension,
                                 const QString& filter,
                                 bool (MapPanel::*write)(const QString&, QString*) const) {
        const QString path = QFileDialog::getSaveFileName(this, title, suggestedFileName(extension),
                                                          filter);
        QString error;
        if (!path.isEmpty() && !(this->*write)(path, &error))
            QMessageBox::warning(this, title, error);
    };
    connect(exports_[0], &QPushButton::clicked, this, [exportTo] {
        exportTo(QStringLiteral("Export cases"), QStringLiteral("csv"),
                 QStringLiteral("CSV files (*.csv)"), &MapPanel::writeCsv);
    });
    connect(exports_[1], &QPushButton::clicked, this, [exportTo] {
        exportTo(QStringLiteral("Export map"), QStringLiteral("png"),
                 QStringLiteral("PNG pictures (*.png)"), &MapPanel::writePng);
    });
    connect(reportButton_, &QPushButton::clicked, this,
            [this] { saveReport(window()->windowTitle()); });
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
    said_.clear();
    showLine();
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
    stopJob();
    said_.clear();
    pointLine_->setText(QString::fromUtf8(text::mapHint()));
    QToolTip::hideText();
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
    computingCases_ = cases.columns * cases.rows;
    const int workers = workers_;
    job_.start(
        this,
        [cases, workers](studies::SweepProgress& progress) {
            return studies::solveGrid(cases, workers, progress);
        },
        [this, shown = std::move(shown), inputs = std::move(inputs)](studies::Grid grid) {
            *grid_ = std::move(grid);
            shown_ = shown;
            shownInputs_ = inputs;
            stopJob();
            draw();
            emit computed();
        });
    poll_->start();
}

void MapPanel::cancel()
{
    if (!job_.running())
        return;
    const int done = job_.stop();
    stopJob();
    said_ = QString::fromStdString(text::mapCancelledSentence(done, computingCases_, shownInputs_));
    showLine();
}

void MapPanel::stopJob()
{
    poll_->stop();
    progress_->hide();
    cancelButton_->hide();
    job_.stop();
}

void MapPanel::showProgress()
{
    if (!job_.running() || job_.elapsed() < quietMilliseconds)
        return;
    const int done = job_.casesDone();
    progress_->setRange(0, computingCases_);
    progress_->setValue(done);
    progress_->setFormat(QString::fromStdString(text::mapProgressText(done, computingCases_)));
    progress_->show();
    cancelButton_->show();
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
    failures_->setText(
        any ? QString::fromStdString(text::mapFailureLine(static_cast<int>(grid_->cells.size()),
                                                          studies::causeCounts(grid_->cells)))
            : QString());
    for (QPushButton* button : exports_)
        button->setEnabled(any);
    reportButton_->setEnabled(any);
    showLine();
}

void MapPanel::showLine()
{
    Shown plotted = shown_;
    const bool stale = !grid_->cells.empty() && !(controls() == plotted);
    QString line = said_;
    if (line.isEmpty() && stale)
        line = QString::fromStdString(text::staleMapSentence(shownInputs_));
    line_->setText(line);
    line_->setVisible(!line.isEmpty());
    computeButton_->setDefault(stale);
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

QString MapPanel::describe(int index) const
{
    if (index < 0 || index >= static_cast<int>(grid_->cells.size()))
        return {};
    const std::array<std::string, 3> fields = grid_->fields(index);
    const std::string head = text::caseInputs(fields);
    const studies::GridCell& cell = grid_->cells[static_cast<std::size_t>(index)];
    if (!cell.solved) // why, as the batch says it: solved once more, since cells keep no words
        return QString::fromStdString(
            text::refusedReadoutLine(head, rows::solveRow(fields[0], fields[1], fields[2]).error));
    std::array<std::string, 10> texts;
    std::vector<text::Figure> figures;
    for (std::size_t k = 0; k < texts.size(); ++k) {
        texts[k] = model::formatShown(cell.values[k]);
        figures.push_back({text::resultFields[k].column, texts[k], text::resultFields[k].unit});
    }
    const std::string passes = std::to_string(cell.passes);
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
    std::string out;
    rows::appendHeader(out, rows::Format::Csv);
    for (const studies::GridCell& cell : grid_->cells)
        out += cell.row;
    return report::exportWholeFile(path, QByteArray::fromStdString(out), error);
}

bool MapPanel::writePng(const QString& path, QString* error) const
{
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    return view_->grab().save(&png, "PNG") && report::exportWholeFile(path, png.data(), error);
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
    const report::ReportWritten written = report::writeMapReport(path, report,
                                                                 QStringLiteral(WALLHEAT_VERSION),
                                                                 QDateTime::currentDateTime(),
                                                                 details);
    if (error)
        *error = written.error;
    return written;
}

void MapPanel::saveReport(const QString& heading)
{
    if (grid_->cells.empty())
        return;
    const std::optional<report::ReportRequest> request =
        report::askForReport(this, suggestedFileName(QStringLiteral("pdf")));
    QString error;
    if (request && !writeReport(request->path, heading, request->details, &error))
        QMessageBox::warning(this, QString::fromUtf8(text::report::saveCaption), error);
}

void MapPanel::keyPressEvent(QKeyEvent* event)
{
    // Return in any field computes the map, not the sweep; Escape goes on to the window.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        compute();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace sweep
