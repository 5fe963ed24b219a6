/*
 * Sweeps a chosen input or wall figure over a range and shows the results as a plot, a table and
 * exportable files. compute reads and checks the controls, then startCompute runs
 * studies::solveSweep on worker threads; the completion callback stores the rows together with a
 * snapshot (the shown* members) of what was asked, and showResult draws them through drawRows.
 * Everything on screen and in exports is drawn from that snapshot rather than from the controls,
 * which stale compares against the controls. In balance answers a target value can be searched for
 * across the range, with its crossings marked on the plot and placed among the table rows. The
 * event filter adds keyboard and wheel zoom, and a pointer readout that marks the nearest point.
 */
#include "sweep/sweep_panel.h"

#include "model/entry.h"
#include "model/solve_abort.h"
#include "report/sweep_report.h"
#include "rows/balance_row.h"
#include "rows/case_row.h"
#include "studies/find_rows.h"
#include "sweep/count_box.h"
#include "sweep/sweep_chart.h"
#include "sweep/sweep_gaps.h"
#include "sweep/sweep_table.h"
#include "sweep/wall_fields.h"
#include "text/failures.h"
#include "text/figures.h"
#include "text/map_lines.h"
#include "text/names.h"
#include "text/shown_results.h"
#include "text/study_answer.h"
#include "text/sweep_lines.h"
#include "text/target_lines.h"

#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QDateTime>
#include <QFile>
#include <QGraphicsEllipseItem>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QPushButton>
#include <QSplitter>
#include <QSvgGenerator>
#include <QTableView>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <thread>

namespace sweep {

namespace {

// Where a sweep of each input starts and ends until the user says otherwise.
constexpr Range defaultRanges[] = {{"5", "45"}, {"0", "1"}, {"30", "200"}};

} // namespace

SweepPanel::SweepPanel(QWidget* parent) : StudyPanel(parent, job_, QString())
{
    setObjectName(QStringLiteral("sweepPanel"));
    // hardware_concurrency may return 0 when the count is unknown, so at least one worker is kept.
    workers_ = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    QGridLayout* controls = createControls();
    QSplitter* plotAndTable = createPlotAndTable();
    QHBoxLayout* exportRow = createExportRow(
        {{"exportCsv", "Export rows as &CSV…", "Export rows", "csv", "CSV files (*.csv)",
          [this](const QString& path, QString* error) { return writeCsv(path, error); }},
         {"exportPng", "Export plot as P&NG…", "Export plot", "png", "PNG pictures (*.png)",
          [this](const QString& path, QString* error) { return writePng(path, error); }},
         {"exportSvg", "Export plot as &SVG…", "Export plot", "svg", "SVG drawings (*.svg)",
          [this](const QString& path, QString* error) { return writeSvg(path, error); }}});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(plotAndTable, 1);
    layout->addLayout(exportRow);
    // Connected only now that every widget it touches (wall fields, answer box, target controls)
    // exists.
    connectControls();
    // The explicit call below sets the range and enabled inputs even if setting the index emits no
    // change signal.
    variedBox_->setCurrentIndex(static_cast<int>(studies::Varied::Emissivity));
    variedChanged(variedBox_->currentIndex());
}

SweepPanel::~SweepPanel()
{
    stopJob(); // no thread outlives the rows it writes
}

QGridLayout* SweepPanel::createControls()
{
    variedBox_ = new QComboBox(this);
    variedBox_->setObjectName(QStringLiteral("varied"));
    // Indices 0 to 2 are the three inputs and 3 onward the wall figures in allFigures order; every
    // `index - 3` in this file relies on that layout.
    for (int entry = 1; entry <= 3; ++entry)
        variedBox_->addItem(QString::fromUtf8(text::entryName(entry)));
    for (const model::Figure figure : model::allFigures)
        variedBox_->addItem(QString::fromStdString(text::variedFigureName(figure)));
    // The figures' long names widen neither the box nor the window: the inputs' names fit.
    variedBox_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    variedBox_->setIconSize(QSize(0, 0)); // no icon's height either
    variedBox_->setMinimumContentsLength(24);
    from_ = new QLineEdit(this);
    from_->setObjectName(QStringLiteral("from"));
    to_ = new QLineEdit(this);
    to_->setObjectName(QStringLiteral("to"));
    // The callback reports typed text the box will not take, naming the allowed range.
    points_ = new CountBox(this, [this](const QString& typed) {
        say(QString::fromStdString(text::pointsRefusedSentence(typed.toStdString(),
                                                               studies::minPoints,
                                                               studies::maxPoints)));
    });
    points_->setObjectName(QStringLiteral("points"));
    points_->setRange(studies::minPoints, studies::maxPoints);
    points_->setValue(50);
    points_->setGroupSeparatorShown(true);
    points_->setKeyboardTracking(false); // the value is what Return or leaving the box reads
    QPushButton* compute = createComputeButton();

    auto* controls = new QGridLayout;
    // A buddy lets the caption's & mnemonic move focus to its field.
    const auto caption = [this](const QString& s, QWidget* buddy) {
        auto* label = new QLabel(s, this);
        label->setBuddy(buddy);
        return label;
    };
    controls->addWidget(caption(QStringLiteral("&Varied input:"), variedBox_), 0, 0);
    controls->addWidget(variedBox_, 0, 1);
    controls->addWidget(caption(QStringLiteral("&From:"), from_), 1, 0);
    controls->addWidget(from_, 1, 1);
    controls->addWidget(caption(QStringLiteral("&To:"), to_), 2, 0);
    controls->addWidget(to_, 2, 1);
    controls->addWidget(caption(QStringLiteral("&Points:"), points_), 3, 0);
    controls->addWidget(points_, 3, 1);
    // The fixed inputs fill rows 0 to 2 of columns 2 and 3, beside the sweep's own controls.
    for (int i = 0; i < 3; ++i) {
        inputs_[i] = new QLineEdit(this);
        inputs_[i]->setObjectName(
            QString::fromUtf8(text::inputColumns[static_cast<std::size_t>(i)]));
        controls->addWidget(caption(QString::fromUtf8(text::entryName(i + 1)) + u':', inputs_[i]),
                            i, 2);
        controls->addWidget(inputs_[i], i, 3);
    }
    controls->addWidget(compute, 3, 3, Qt::AlignRight);
    controls->setColumnStretch(1, 1);
    controls->setColumnStretch(3, 1);
    return controls;
}

QHBoxLayout* SweepPanel::createAnswerRow()
{
    // Beside the log scale, where the row has room: which answer the curves are, and the wall's
    // figures it takes, folded away until asked for.
    answerBox_ = WallFields::createAnswerBox(this, QStringLiteral("answer"));
    wall_ = new WallFields(this, QStringLiteral("wallFigures"), QStringLiteral("wall_"));
    wallToggle_ = wall_->createToggle(this, QStringLiteral("wallAndAir"));
    // No taller than the log scale's box, so that the plot keeps its height.
    const int rowHeight = logFlows_->sizeHint().height();
    answerBox_->setMaximumHeight(rowHeight);
    wallToggle_->setMaximumHeight(rowHeight);
    wallToggle_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* caption = new QLabel(QStringLiteral("&Answer:"), this);
    caption->setBuddy(answerBox_);
    auto* row = new QHBoxLayout;
    row->addWidget(logFlows_);
    row->addStretch(1);
    row->addWidget(caption);
    row->addWidget(answerBox_);
    row->addWidget(wallToggle_);
    return row;
}

QHBoxLayout* SweepPanel::createTargetRow()
{
    // A target of the balance answer's figures, found across the sweep's range.
    targetFigure_ = new QComboBox(this);
    targetFigure_->setObjectName(QStringLiteral("targetFigure"));
    targetFigure_->setAccessibleName(QString::fromUtf8(text::markWhereFigureName));
    // The box's index is an index into resultFields; targetQuantity reads it back the same way.
    for (const text::ResultField& field : text::resultFields)
        targetFigure_->addItem(QString::fromUtf8(field.column));
    targetValue_ = new QLineEdit(this);
    targetValue_->setObjectName(QStringLiteral("targetValue"));
    targetValue_->setAccessibleName(QString::fromUtf8(text::markWhereValueName));
    targetValue_->setPlaceholderText(QString::fromUtf8(text::markWherePlaceholder));
    targetUnit_ = new QLabel(this);
    targetLine_ = new QLabel(this);
    targetLine_->setObjectName(QStringLiteral("targetLine"));
    targetLine_->setWordWrap(true);
    targetLine_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    targetLine_->hide();
    auto* caption = new QLabel(QString::fromUtf8(text::markWhereCaption), this);
    caption->setBuddy(targetFigure_);
    auto* row = new QHBoxLayout;
    row->addWidget(caption);
    row->addWidget(targetFigure_);
    row->addWidget(new QLabel(QStringLiteral("="), this));
    row->addWidget(targetValue_);
    row->addWidget(targetUnit_);
    row->addStretch(1);
    // Sets the unit label for the first item, since no change signal fires for it.
    targetFigureChanged();
    return row;
}

QSplitter* SweepPanel::createPlotAndTable()
{
    QWidget* plotArea = createPlotArea();
    createTable();
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(plotArea);
    splitter->addWidget(tableView_);
    splitter->setSizes({560, 220});
    return splitter;
}

QWidget* SweepPanel::createPlotArea()
{
    chart_ = new QChart;
    prepareChart(*chart_);
    plot_ = new QChartView(chart_, this);
    plot_->setObjectName(QStringLiteral("plot"));
    plot_->setRenderHint(QPainter::Antialiasing);
    plot_->setMinimumHeight(320);
    // The readout follows the pointer to the nearest point of any curve, and marks it.
    plot_->viewport()->setMouseTracking(true);
    plot_->viewport()->installEventFilter(this);
    plot_->installEventFilter(this);
    // A drag draws the rectangle to zoom into; the right button zooms out again.
    plot_->setRubberBand(QChartView::RectangleRubberBand);
    // The 10-pixel circle is centred on its origin, so setPos puts its centre on the point; z 1000
    // keeps it above the curves.
    mark_ = new QGraphicsEllipseItem(QRectF(-5, -5, 10, 10), chart_);
    mark_->setPen(QPen(Qt::black, 2));
    mark_->setZValue(1000);
    mark_->hide();
    // The plot and the table draw no focus of their own: a frame in the highlight colour.
    plot_->setFrameShape(QFrame::StyledPanel);
    plot_->setStyleSheet(
        QStringLiteral("QGraphicsView { border: 2px solid transparent; }"
                       " QGraphicsView:focus { border: 2px solid palette(highlight); }"));

    // Built after prepareChart, so the horizontal axes it connects to already exist.
    gaps_ = new SweepGaps(*chart_);
    logFlows_ = new QCheckBox(QStringLiteral("&Log scale for the heat flows"), this);
    logFlows_->setObjectName(QStringLiteral("logFlows"));
    // Redrawn with the current failures line as the problem, which drawPlot shows only when there
    // are no rows.
    connect(logFlows_, &QCheckBox::toggled, this, [this] { drawPlot(failures_->text()); });

    failures_ = new QLabel(this);
    failures_->setObjectName(QStringLiteral("failures"));
    failures_->setWordWrap(true);
    plotInputs_ = createSaidLine("plotInputs");
    pointLine_ = new QLabel(QString::fromUtf8(text::pointHint()), this);
    pointLine_->setObjectName(QStringLiteral("pointLine"));
    pointLine_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* plotArea = new QWidget(this);
    auto* plotLayout = new QVBoxLayout(plotArea);
    plotLayout->setContentsMargins(0, 0, 0, 0);
    plotLayout->addWidget(plot_, 1);
    plotLayout->addLayout(createAnswerRow());
    plotLayout->addLayout(createTargetRow());
    plotLayout->addWidget(wall_);
    plotLayout->addWidget(plotInputs_);
    plotLayout->addWidget(failures_);
    plotLayout->addWidget(targetLine_);
    plotLayout->addWidget(pointLine_);
    return plotArea;
}

void SweepPanel::createTable()
{
    table_ = new SweepTable(this);
    tableView_ = new QTableView(this);
    tableView_->setObjectName(QStringLiteral("table"));
    tableView_->setModel(table_);
    tableView_->setTabKeyNavigation(false); // the arrows move between cells; Tab leaves
    tableView_->setStyleSheet(
        QStringLiteral("QTableView { border: 2px solid palette(mid); }"
                       " QTableView:focus { border: 2px solid palette(highlight); }"));
    tableView_->verticalHeader()->setDefaultSectionSize(tableView_->fontMetrics().height() + 6);
    tableView_->horizontalHeader()->setStretchLastSection(true);
    // Columns fit the first rows' texts: measuring all 10,000 would cost more than drawing them.
    tableView_->horizontalHeader()->setResizeContentsPrecision(40);
    // The table starts on rows_, empty until the first sweep.
    table_->setRows(&rows_);
}

void SweepPanel::connectControls()
{
    // Qt calls slots in connection order, so the range is reset before unsay runs.
    connect(variedBox_, &QComboBox::currentIndexChanged, this, &SweepPanel::variedChanged);
    // Any control that changes may leave the plot for other inputs than they now say; an edit
    // after Cancel: the line says what the plot is for.
    connect(variedBox_, &QComboBox::currentIndexChanged, this, &SweepPanel::unsay);
    connect(answerBox_, &QComboBox::currentIndexChanged, this, &SweepPanel::unsay);
    for (QLineEdit* edit : {from_, to_, inputs_[0], inputs_[1], inputs_[2]})
        connect(edit, &QLineEdit::textChanged, this, &SweepPanel::unsay);
    for (QLineEdit* edit : wall_->fields())
        connect(edit, &QLineEdit::textChanged, this, &SweepPanel::unsay);
    // A new layout moves every point: the mark waits for the pointer to move again.
    connect(chart_, &QChart::plotAreaChanged, this, [this] { mark_->hide(); });
    // The target is found where the balance closes, on the sweep on screen as soon as edited.
    const auto enableTarget = [this] {
        // The answer box's index is read as a studies::Answer, as compute does.
        const bool balance = answerBox_->currentIndex()
                             == static_cast<int>(studies::Answer::Balance);
        const QString tip = QString::fromUtf8(balance ? text::markWhereTip
                                                      : text::markWhereAtBalanceTip);
        for (QWidget* control : std::initializer_list<QWidget*>{targetFigure_, targetValue_}) {
            control->setEnabled(balance);
            control->setToolTip(tip);
        }
    };
    connect(answerBox_, &QComboBox::currentIndexChanged, this, enableTarget);
    // Run once so the target controls start in the state of the initial answer.
    enableTarget();
    // A new figure changes the unit shown and searches again with the value already typed.
    connect(targetFigure_, &QComboBox::currentIndexChanged, this, [this] {
        targetFigureChanged();
        retarget();
    });
    // editingFinished fires on Return or on leaving the field, not on each key.
    connect(targetValue_, &QLineEdit::editingFinished, this, &SweepPanel::retarget);
}

void SweepPanel::setInputs(const QString& ambient, const QString& emissivity, const QString& inside)
{
    inputs_[0]->setText(ambient);
    inputs_[1]->setText(emissivity);
    inputs_[2]->setText(inside);
}

void SweepPanel::variedChanged(int index)
{
    const int figures = static_cast<int>(model::allFigures.size());
    // Guards the -1 a cleared box reports and any index past the figures.
    if (index < 0 || index >= 3 + figures)
        return;
    const Range range = index < 3 ? defaultRanges[index]
                                  : WallFields::defaultRange(static_cast<std::size_t>(index - 3));
    from_->setText(QString::fromLatin1(range.from));
    to_->setText(QString::fromLatin1(range.to));
    // The varied input's or figure's own value comes from the range.
    for (int i = 0; i < 3; ++i)
        inputs_[i]->setEnabled(i != index);
    wall_->setVaried({index < 3
                          ? std::nullopt
                          : std::optional(model::allFigures[static_cast<std::size_t>(index - 3)])});
}

bool SweepPanel::readFigures(studies::SweepCases& cases, QString& problem) const
{
    // The varied figure is left out of reading, and the other figures are read into cases.figures;
    // false leaves the reason in problem.
    return wall_->read(cases.figures, {cases.variedFigure}, problem);
}

std::array<std::string, 9> SweepPanel::changedFigures(int varied) const
{
    return wall_->changed(
        {varied < 3 ? std::nullopt
                    : std::optional(model::allFigures[static_cast<std::size_t>(varied - 3)])});
}

std::string_view SweepPanel::variedColumn() const
{
    // Read from the shown sweep, not the box, so labels match what is drawn even after the box
    // changes.
    return shownFigure_ ? text::figureField(*shownFigure_).column
                        : text::inputColumns[static_cast<std::size_t>(shownVaried_)];
}

QString SweepPanel::variedTitle() const
{
    return shownFigure_ ? QString::fromStdString(text::variedFigureName(*shownFigure_))
                        : QString::fromUtf8(text::entryName(static_cast<int>(shownVaried_) + 1));
}

void SweepPanel::compute()
{
    // A refused point count stops here, before anything on screen is cleared.
    if (points_->refuse())
        return;
    clearForCompute();
    pointLine_->setText(QString::fromUtf8(text::pointHint()));
    studies::SweepCases cases;
    const int varied = variedBox_->currentIndex();
    if (varied < 3)
        cases.varied = static_cast<studies::Varied>(varied);
    else
        cases.variedFigure = model::allFigures[static_cast<std::size_t>(varied - 3)];
    cases.answer = static_cast<studies::Answer>(answerBox_->currentIndex());
    cases.points = points_->value();
    for (int i = 0; i < 3; ++i)
        cases.fixed[i] = inputs_[i]->text().toStdString();
    QString problem;
    const std::optional<double> from = readBound(*from_, "From", problem);
    // To is read only once From has been, so problem names the first bound that fails.
    const std::optional<double> to = from ? readBound(*to_, "To", problem) : std::nullopt;
    bool refused = !from || !to || !readFigures(cases, problem);
    if (!refused)
        if (const std::optional<std::string> why = studies::refusal(cases)) {
            problem = QString::fromStdString(*why);
            refused = true;
        }
    // A refused sweep clears all rows and draws the problem alone; drawRows shows it as the
    // summary since no rows remain.
    if (refused) {
        rows_.clear(); // no number outlives the inputs that made it
        balanceRows_.clear();
        balanceXs_.clear();
        shownVaried_ = cases.varied;
        shownFigure_ = cases.variedFigure;
        shownAnswer_ = cases.answer;
        shown_ = {};
        shownInputs_.clear();
        drawRows(problem);
        return;
    }
    cases.from = *from;
    cases.to = *to;
    // A snapshot of the control texts that made this sweep; stale rebuilds the same from the
    // controls. Every fixed input's text is kept here, including the varied one's.
    Shown shown{varied,      from_->text().toStdString(), to_->text().toStdString(),
                cases.fixed, answerBox_->currentIndex(),  {}};
    for (std::size_t i = 0; i < wall_->fields().size(); ++i)
        if (static_cast<int>(i) != varied - 3)
            shown.figures[i] = wall_->fields()[i]->text().toStdString();
    const bool balance = cases.answer == studies::Answer::Balance;
    // The sentence naming this sweep's inputs, later used for the title, the stale warning and the
    // cancel message.
    std::string inputs = balance ? text::balanceSweepInputs(
                             cases.variedFigure
                                 ? text::figureField(*cases.variedFigure).column
                                 : text::inputColumns[static_cast<std::size_t>(cases.varied)],
                             from_->text().toStdString(), to_->text().toStdString(), cases.fixed,
                             !cases.variedFigure, static_cast<int>(cases.varied),
                             changedFigures(varied))
                                 : text::sweepInputs(static_cast<int>(cases.varied),
                                                     from_->text().toStdString(),
                                                     to_->text().toStdString(), cases.fixed);
    // A copy, so the worker lambda captures no member of this panel.
    const int workers = workers_;
    startCompute<studies::SweepRows>(
        job_, cases.points,
        [cases, workers](studies::SweepProgress& progress) {
            return studies::solveSweep(cases, workers, progress);
        },
        [this, varied = cases.varied, figure = cases.variedFigure, answer = cases.answer,
         wall = cases.figures, shown = std::move(shown), inputs = std::move(inputs),
         cases](studies::SweepRows sweep) {
            fault_ = sweep.fault;
            const bool ended = sweep.fault == studies::ComputeFault::None;
            rows_ = std::move(sweep.rows);
            balanceRows_ = std::move(sweep.balanceRows);
            // balanceXs_ runs parallel to balanceRows_, computed once here so the plot, the gaps,
            // hovering and targets all use the same x values.
            balanceXs_.resize(balanceRows_.size());
            for (std::size_t i = 0; i < balanceRows_.size(); ++i)
                balanceXs_[i] = studies::variedValue(balanceRows_[i], varied, figure);
            shownVaried_ = varied;
            shownFigure_ = figure;
            shownAnswer_ = answer;
            shownWall_ = wall;
            shown_ = ended ? shown : Shown{};
            shownInputs_ = ended ? inputs : std::string();
            sweptCases_ = ended ? std::optional(cases) : std::nullopt;
        });
}

void SweepPanel::showResult()
{
    // The fault's sentence is the problem drawRows shows when the sweep left no rows.
    drawRows(QString::fromUtf8(studies::faultSentence(fault_)));
}

std::string SweepPanel::cancelledSentence(int done, int cases) const
{
    return text::cancelledSentence(done, cases, shownInputs_);
}

std::string SweepPanel::progressText(int done, int cases) const
{
    return text::sweepProgressText(done, cases);
}

void SweepPanel::drawRows(const QString& problem)
{
    // Targets are found first because drawPlot ends by drawing their marks, and showTargetRows
    // needs the table already holding the new rows.
    findTargets();
    drawPlot(problem);
    if (atBalance()) {
        rows::FigureColumns carried;
        // The varied figure becomes one of the table's columns.
        if (shownFigure_)
            carried.set(static_cast<std::size_t>(*shownFigure_));
        table_->setBalanceRows(&balanceRows_, carried);
    } else {
        table_->setRows(&rows_);
    }
    tableView_->resizeColumnsToContents();
    enableExports(anyRows(), anyRows());
    chart_->setTitle(!anyRows()    ? QString()
                     : atBalance() ? QString::fromStdString(text::balanceSweepTitle(shownInputs_))
                                   : QString::fromStdString(text::sweepTitle(shownInputs_)));
    showTargetRows();
    showLine();
}

bool SweepPanel::stale() const
{
    // Built from the controls as compute built its snapshot: the varied input's fixed text and the
    // varied figure's text stay empty.
    Shown now{variedBox_->currentIndex(), from_->text().toStdString(),
              to_->text().toStdString(),  {},
              answerBox_->currentIndex(), {}};
    for (int i = 0; i < 3; ++i)
        if (i != now.varied)
            now.fixed[i] = inputs_[i]->text().toStdString();
    for (std::size_t i = 0; i < wall_->fields().size(); ++i)
        if (static_cast<int>(i) != now.varied - 3)
            now.figures[i] = wall_->fields()[i]->text().toStdString();
    Shown plotted = shown_;
    if (plotted.varied >= 0 && plotted.varied < 3)
        plotted.fixed[plotted.varied].clear(); // the varied input's own field does not count
    // No rows means nothing plotted can be out of date.
    return anyRows() && !(now == plotted);
}

std::string SweepPanel::staleSentence() const
{
    return text::stalePlotSentence(shownInputs_);
}

void SweepPanel::drawPlot(const QString& problem)
{
    // The mark's old position belongs to curves about to be replaced.
    mark_->hide();
    int notOnLog = 0;
    const QList<QLineSeries*> drawn = atBalance() ? drawSweep(*chart_, balanceRows_, balanceXs_,
                                                              variedTitle(), logFlows_->isChecked(),
                                                              &notOnLog)
                                                  : drawSweep(*chart_, rows_, shownVaried_,
                                                              logFlows_->isChecked(), &notOnLog);
    for (QLineSeries* series : drawn)
        connect(series, &QLineSeries::hovered, this, &SweepPanel::hovered);
    // The gap bands are rebuilt on every draw, including a log-scale toggle.
    if (atBalance())
        gaps_->setBalanceRows(balanceRows_, balanceXs_, variedColumn(), shownVaried_, shownFigure_);
    else
        gaps_->setRows(rows_, shownVaried_);
    QString summary = !anyRows() ? problem
                      : atBalance()
                          ? QString::fromStdString(studies::balanceFailureSummary(balanceRows_))
                          : QString::fromUtf8(studies::failureSummary(rows_));
    // Flows at or below zero that the log axis cannot show are counted after the failure summary.
    if (notOnLog > 0)
        summary += u' ' + QString::fromStdString(text::logAxisSentence(notOnLog));
    failures_->setText(summary);
    drawTargetMarks();
}

QString SweepPanel::suggestedFileName(const QString& extension) const
{
    // Without a shown sweep there are no inputs to name the file by.
    if (shown_.varied < 0)
        return QStringLiteral("sweep.") + extension;
    if (atBalance())
        return QString::fromStdString(
                   text::balanceSweepFileName(variedColumn(), shown_.from, shown_.to, shown_.fixed,
                                              !shownFigure_, static_cast<int>(shownVaried_)))
               + u'.' + extension;
    return QString::fromStdString(
               text::sweepFileName(shown_.varied, shown_.from, shown_.to, shown_.fixed))
           + u'.' + extension;
}

QString SweepPanel::describe(const rows::CaseRow& row) const
{
    // Example: "Emissivity = 0.5: Ts_out = 40 °C, Q_total = 120 W," for each plotted quantity in
    // order, then chop removes the final comma.
    QString line = QStringLiteral("%1 = %2:")
                       .arg(QString::fromUtf8(
                                text::inputColumns[static_cast<std::size_t>(shownVaried_)]),
                            QString::fromUtf8(studies::variedText(row, shownVaried_)));
    if (!row.solved) // a case without an answer: why, as the batch says it
        return line + u' ' + QString::fromUtf8(row.error);
    for (const text::Quantity q : plotted) {
        const text::ResultField& field = text::resultField(q);
        line += QStringLiteral(" %1 = %2 %3,")
                    .arg(QString::fromUtf8(field.column),
                         QString::fromUtf8(row.texts[static_cast<std::size_t>(q)]),
                         QString::fromUtf8(field.unit));
    }
    line.chop(1);
    return line;
}

QString SweepPanel::describe(const rows::BalanceRow& row) const
{
    QString line = QStringLiteral("%1 = %2:")
                       .arg(QString::fromUtf8(variedColumn()),
                            QString::fromUtf8(
                                studies::variedText(row, shownVaried_, shownFigure_)));
    // The unanswered row's error stands in place of the figures.
    if (!row.answered)
        return line + u' ' + QString::fromUtf8(row.error);
    for (const text::Quantity q : plotted) {
        const text::ResultField& field = text::resultField(q);
        line += QStringLiteral(" %1 = %2 %3,")
                    .arg(QString::fromUtf8(field.column),
                         QString::fromUtf8(row.texts[static_cast<std::size_t>(q)]),
                         QString::fromUtf8(field.unit));
    }
    // The balance row adds its Rayleigh number and regime, then any notice as a further sentence.
    line += QStringLiteral(" %1 = %2, %3 %4")
                .arg(QString::fromUtf8(text::raColumn), QString::fromUtf8(row.Ra),
                     QString::fromUtf8(text::regimeColumn), QString::fromUtf8(row.regime));
    if (!row.notice.empty())
        line += QStringLiteral(". ") + QString::fromUtf8(row.notice);
    return line;
}

// Connected to each curve's hovered signal in drawPlot; state is false when the pointer leaves the
// curve.
void SweepPanel::hovered(QPointF point, bool state)
{
    if (!state) {
        QToolTip::hideText();
        return;
    }
    if (atBalance()) {
        // The answered case nearest the pointer along the varied input or figure.
        std::optional<std::size_t> nearest;
        // Only the x distance counts; on a tie the earlier row is kept because the comparison is
        // strict.
        for (std::size_t i = 0; i < balanceRows_.size(); ++i)
            if (balanceRows_[i].answered
                && (!nearest
                    || std::abs(balanceXs_[i] - point.x())
                           < std::abs(balanceXs_[*nearest] - point.x())))
                nearest = i;
        if (!nearest)
            return;
        // While pointerMoved has marked a point, its readout stands so that tooltip and line
        // agree.
        const QString line = mark_->isVisible() ? pointLine_->text()
                                                : describe(balanceRows_[*nearest]);
        pointLine_->setText(line);
        QToolTip::showText(QCursor::pos(), line, plot_);
        return;
    }
    // The solved case nearest the pointer along the varied input.
    const rows::CaseRow* nearest = nullptr;
    double distance = 0;
    for (const rows::CaseRow& row : rows_) {
        if (!row.solved)
            continue;
        const double d = std::abs(studies::variedValue(row, shownVaried_) - point.x());
        if (!nearest || d < distance) {
            nearest = &row;
            distance = d;
        }
    }
    if (!nearest)
        return;
    // The pointer's own readout, of the marked point of any curve, stands when there is one.
    const QString line = mark_->isVisible() ? pointLine_->text() : describe(*nearest);
    pointLine_->setText(line);
    QToolTip::showText(QCursor::pos(), line, plot_);
}

bool SweepPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Keys are taken only when the view itself has focus; the wheel and mouse arrive on its
    // viewport.
    if (watched == plot_ && event->type() == QEvent::KeyPress) {
        // With the plot in focus: + and - zoom, the arrows pan, Home (or 0) shows it all.
        const auto* key = static_cast<QKeyEvent*>(event);
        const QRectF area = chart_->plotArea();
        switch (key->key()) {
        case Qt::Key_Plus:
        // 1.25 and 0.8 are reciprocal, so one press of each returns to the same scale.
        case Qt::Key_Equal: chart_->zoom(1.25); break;
        case Qt::Key_Minus: chart_->zoom(0.8); break;
        // Each arrow pans a tenth of the plot area's width or height.
        case Qt::Key_Left: chart_->scroll(-area.width() / 10, 0); break;
        case Qt::Key_Right: chart_->scroll(area.width() / 10, 0); break;
        case Qt::Key_Up: chart_->scroll(0, area.height() / 10); break;
        case Qt::Key_Down: chart_->scroll(0, -area.height() / 10); break;
        case Qt::Key_Home:
        case Qt::Key_0: resetZoom(*chart_); break;
        // Other keys pass on to the usual handling, and the mark stays.
        default: return QWidget::eventFilter(watched, event);
        }
        mark_->hide();
        return true;
    }
    if (watched == plot_->viewport() && event->type() == QEvent::Wheel) {
        // The wheel zooms about the pointer.
        const auto* wheel = static_cast<QWheelEvent*>(event);
        // Viewport pixels go to scene and then to chart coordinates, the space plotArea uses.
        const QPointF at = chart_->mapFromScene(plot_->mapToScene(wheel->position().toPoint()));
        if (wheel->angleDelta().y() != 0 && chart_->plotArea().contains(at)) {
            const qreal factor = wheel->angleDelta().y() > 0 ? 1.25 : 0.8;
            QRectF area = chart_->plotArea();
            area.setWidth(area.width() / factor);
            area.setHeight(area.height() / factor);
            // The value under the pointer stays in place. Example with factor 1.25 and the centre
            // 100 pixels right of the pointer: the new area is 0.8 times as large and its centre
            // lies 80 pixels right of the pointer, so the pointer keeps the same fraction of the
            // width.
            area.moveCenter(at + (chart_->plotArea().center() - at) / factor);
            chart_->zoomIn(area);
            mark_->hide();
        }
        // Every wheel event is consumed, even outside the plot area, so the view never scrolls.
        return true;
    }
    if (watched == plot_->viewport()) {
        if (event->type() == QEvent::MouseMove)
            pointerMoved(static_cast<QMouseEvent*>(event)->position().toPoint());
        else if (event->type() == QEvent::Leave)
            mark_->hide();
    }
    return QWidget::eventFilter(watched, event);
}

void SweepPanel::pointerMoved(QPoint at)
{
    // Outside the plot area nothing is marked.
    const QPointF pointer = chart_->mapFromScene(plot_->mapToScene(at));
    if (!chart_->plotArea().contains(pointer)) {
        mark_->hide();
        return;
    }
    // Along each curve shown, the points beside the pointer's x; of those, the nearest on screen.
    QLineSeries* nearSeries = nullptr;
    QPointF nearPoint, nearPosition;
    double nearest = 0;
    for (QAbstractSeries* s : chart_->series()) {
        auto* series = static_cast<QLineSeries*>(s);
        // The target's line has no case of its own to read out: its crossings have.
        if (!series->isVisible() || series->count() == 0
            || series->objectName() == QLatin1String("target"))
            continue;
        const QList<QPointF> points = series->points();
        const double x = chart_->mapToValue(pointer, series).x();
        // The binary search assumes each curve's x values run one way; the direction is taken from
        // its two ends.
        const bool rising = points.front().x() <= points.back().x();
        const auto at = std::lower_bound(points.begin(), points.end(), x,
                                         [rising](const QPointF& p, double v) {
                                             return rising ? p.x() < v : p.x() > v;
                                         });
        const qsizetype middle = at - points.begin();
        // Six points around the search position (middle-3 to middle+2) are measured in pixels,
        // since the nearest x need not be the nearest point on screen.
        for (qsizetype i = std::max<qsizetype>(0, middle - 3);
             i < std::min<qsizetype>(points.size(), middle + 3); ++i) {
            const QPointF position = chart_->mapToPosition(points[i], series);
            const double d = std::hypot(position.x() - pointer.x(), position.y() - pointer.y());
            if (!nearSeries || d < nearest) {
                nearSeries = series;
                nearPoint = points[i];
                nearPosition = position;
                nearest = d;
            }
        }
    }
    // Over a range without an answer, away from any point: its range and cause.
    if (const QString gap = gaps_->at(pointer); !gap.isEmpty() && (!nearSeries || nearest > 8)) {
        mark_->hide();
        pointLine_->setText(gap);
        return;
    }
    // Crossing series are named "targetCrossing/<n>", where n indexes foundRows_; at() throws if n
    // is out of range.
    if (atBalance() && nearSeries
        && nearSeries->objectName().section(u'/', 0, 0) == QLatin1String("targetCrossing")) {
        const auto crossing = static_cast<std::size_t>(
            nearSeries->objectName().section(u'/', 1).toInt());
        mark_->setPos(nearPosition);
        mark_->setPen(QPen(nearSeries->pen().color(), 2));
        mark_->show();
        pointLine_->setText(QString::fromUtf8(text::foundRowHeader) + QStringLiteral(": ")
                            + describe(foundRows_.at(crossing)));
        return;
    }
    if (atBalance()) {
        // Rows are matched by exact equality with the point's x; NaN, used when no curve is near,
        // never matches, so the mark is hidden.
        const auto at = std::find(balanceXs_.begin(), balanceXs_.end(),
                                  nearSeries ? nearPoint.x() : std::nan(""));
        if (at == balanceXs_.end()) {
            mark_->hide();
            return;
        }
        mark_->setPos(nearPosition);
        mark_->setPen(QPen(nearSeries->pen().color(), 2));
        mark_->show();
        pointLine_->setText(
            describe(balanceRows_[static_cast<std::size_t>(at - balanceXs_.begin())]));
        return;
    }
    // For case rows the match is the same exact comparison of the varied value.
    const auto row = std::find_if(rows_.begin(), rows_.end(), [&](const rows::CaseRow& r) {
        return nearSeries && studies::variedValue(r, shownVaried_) == nearPoint.x();
    });
    if (row == rows_.end()) {
        mark_->hide();
        return;
    }
    mark_->setPos(nearPosition);
    mark_->setPen(QPen(nearSeries->pen().color(), 2));
    mark_->show();
    QString line = describe(*row);
    // A balance curve's point: its own figure too, as the batch writes it.
    const QString column = nearSeries->objectName().section(u'/', 0, 0);
    for (const text::CheckQuantity q : plottedBalance) {
        const text::CheckField& field = text::checkFields[static_cast<std::size_t>(q)];
        if (column == QString::fromUtf8(field.column))
            line += QStringLiteral(", %1 = %2 %3")
                        .arg(QString::fromUtf8(field.column),
                             QString::fromUtf8(row->checkTexts[static_cast<std::size_t>(q)]),
                             QString::fromUtf8(field.unit));
    }
    pointLine_->setText(line);
}

void SweepPanel::layOut() const
{
    // A sweep just drawn lays its legend out first; only that: a compute that has finished
    // meanwhile is taken in after the export, which is of the plot on screen when it began.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

bool SweepPanel::writeCsv(const QString& path, QString* error) const
{
    std::string out;
    if (atBalance()) {
        // As `--answer balance` writes the same cases, the varied figure as a column.
        rows::FigureColumns carried;
        if (shownFigure_)
            carried.set(static_cast<std::size_t>(*shownFigure_));
        rows::appendBalanceHeader(out, rows::Format::Csv, carried);
        for (const rows::BalanceRow& row : balanceRows_)
            rows::appendBalanceRow(out, row, rows::Format::Csv, carried);
        return writeBytes(path, out, error);
    }
    rows::appendHeader(out, rows::Format::Csv);
    for (const rows::CaseRow& row : rows_)
        rows::appendRow(out, row, rows::Format::Csv);
    return writeBytes(path, out, error);
}

bool SweepPanel::writePng(const QString& path, QString* error) const
{
    layOut();
    return writePicture(plot_->grab(), path, error);
}

bool SweepPanel::writeSvg(const QString& path, QString* error) const
{
    layOut();
    QByteArray bytes;
    // The SVG is painted into memory first, so a failed painting writes no file.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(plot_->size());
    svg.setViewBox(QRect(QPoint(0, 0), plot_->size()));
    // Written into the file as it is: escaped here, since typed inputs may hold "&" or "<".
    svg.setTitle(chart_->title().toHtmlEscaped());
    // Held until the function returns, so the rendering below draws the solid curves as paths.
    const CurvesAsPaths paths(*chart_);
    QPainter painter;
    // The comma operator renders between begin and end, and end's result decides success.
    if (!painter.begin(&svg) || (plot_->render(&painter), !painter.end())) {
        if (error)
            *error = QString::fromUtf8(text::pictureNotMade);
        return false;
    }
    return writeBytes(path, bytes, error);
}

bool SweepPanel::writeReport(const QString& path, const QString& heading,
                             const report::ReportDetails& details, QString* error) const
{
    layOut();
    // The report's picture is drawn by the callback from the scene itself, at the view's size.
    report::SweepReport report{heading,
                               shownVaried_,
                               shown_.from,
                               shown_.to,
                               shown_.fixed,
                               &rows_,
                               plot_->size(),
                               [this](QPainter& painter, const QRectF& area) {
                                   // The pointer's mark is the screen's, not the plot's.
                                   const bool marked = mark_->isVisible();
                                   mark_->hide();
                                   plot_->scene()->render(&painter, area, plot_->sceneRect());
                                   // The mark is restored as it was, so a report leaves the screen
                                   // unchanged.
                                   mark_->setVisible(marked);
                               }};
    if (atBalance()) {
        report.balanceRows = &balanceRows_;
        report.variedFigure = shownFigure_;
        report.figures = shownWall_;
        // The target sentence and found rows go in only while the target line is shown.
        if (!targetLine_->isHidden()) {
            report.targetLine = targetLine_->text().toStdString();
            report.foundRows = &foundRows_;
        }
    }
    return tell(report::writeSweepReport(path, report, versionText(), QDateTime::currentDateTime(),
                                         details),
                error);
}

namespace {

// The unknown a sweep varies.
model::Unknown unknownOf(const studies::SweepCases& cases)
{
    // The first unknown whose figure, or input index, matches the sweep; inside when none does.
    for (const model::Unknown unknown : model::allUnknowns)
        if (cases.variedFigure ? model::figureOf(unknown) == cases.variedFigure
                               : model::inputOf(unknown) == static_cast<std::size_t>(cases.varied))
            return unknown;
    return model::Unknown::inside;
}

text::Quantity targetQuantity(const QComboBox& box)
{
    // max(0, …) keeps a cleared box's -1 from indexing before the table.
    return text::resultFields[static_cast<std::size_t>(std::max(0, box.currentIndex()))].quantity;
}

} // namespace

void SweepPanel::targetFigureChanged()
{
    targetUnit_->setText(QString::fromUtf8(text::resultField(targetQuantity(*targetFigure_)).unit));
}

void SweepPanel::findTargets()
{
    // Cleared first, so every early return leaves no target, marks or sentence behind.
    foundRows_.clear();
    foundXs_.clear();
    target_.reset();
    targetLine_->clear();
    targetLine_->hide();
    const std::string typed = targetValue_->text().trimmed().toStdString();
    // Searched only in balance answers, on a sweep that ended cleanly and with some value typed.
    if (!atBalance() || !anyRows() || !sweptCases_ || typed.empty())
        return;
    const studies::SweepCases& cases = *sweptCases_;
    const text::Quantity quantity = targetQuantity(*targetFigure_);
    studies::FindRequest request;
    request.unknown = unknownOf(cases);
    // The range is ordered low to high, since a sweep may run downward.
    request.range = studies::Range{std::min(cases.from, cases.to), std::max(cases.from, cases.to)};
    request.figures = cases.figures;
    studies::FindCase find;
    for (std::size_t i = 0; i < find.inputs.size(); ++i)
        find.inputs[i] = cases.fixed[i];
    find.quantity = quantity;
    find.target = typed;
    try {
        // A value that will not parse leaves target_ empty, so no line is drawn, but the search
        // below still runs and its rows say why.
        target_ = model::readEntry(typed);
    } catch (const model::SolveAbort&) {
        target_.reset(); // the search's own row says why
    }
    std::vector<std::string> found;
    std::string said;
    for (studies::FoundRow& row : studies::findRows(request, find)) {
        if (row.found.empty()) {
            // Rows without a found value contribute their errors to the sentence, joined by
            // spaces.
            said += (said.empty() ? "" : " ") + row.row.error;
            continue;
        }
        try {
            // foundXs_ and foundRows_ grow together, so their indices match.
            foundXs_.push_back(model::readEntry(row.found));
        } catch (const model::SolveAbort&) {
            continue; // the row was solved from this very text: not reached
        }
        found.push_back(row.found);
        foundRows_.push_back(std::move(row.row));
    }
    // The found sentence comes first, then any errors.
    if (!found.empty())
        said = text::targetFoundSentence(quantity, typed, request.unknown, found)
               + (said.empty() ? "" : " ") + said;
    targetLine_->setText(QString::fromStdString(said));
    targetLine_->show();
}

void SweepPanel::drawTargetMarks()
{
    // Without a parsed target or a clean sweep, drawTarget gets no quantity and only clears a
    // previous target.
    const bool drawn = target_ && sweptCases_;
    drawTarget(*chart_, drawn ? std::optional(targetQuantity(*targetFigure_)) : std::nullopt,
               drawn ? QString::fromStdString(
                   text::targetName(targetQuantity(*targetFigure_),
                                    targetValue_->text().trimmed().toStdString()))
                     : QString(),
               target_.value_or(0), drawn ? sweptCases_->from : 0, drawn ? sweptCases_->to : 0,
               foundXs_);
}

void SweepPanel::showTargetRows()
{
    if (!atBalance())
        return;
    // Each found row before the first balance row past it along the sweep.
    const bool rising = !sweptCases_ || sweptCases_->from <= sweptCases_->to;
    std::vector<std::size_t> before;
    for (const double x : foundXs_) {
        std::size_t i = 0;
        while (i < balanceXs_.size() && (rising ? balanceXs_[i] <= x : balanceXs_[i] >= x))
            ++i;
        before.push_back(i);
    }
    const std::string typed = targetValue_->text().trimmed().toStdString();
    table_->setFoundRows(&foundRows_, std::move(before), QString::fromUtf8(text::foundRowHeader),
                         QString::fromStdString(
                             text::foundRowTip(targetQuantity(*targetFigure_), typed)));
    tableView_->resizeColumnsToContents();
}

void SweepPanel::retarget()
{
    // Outside the balance answer or without rows there is nothing to search; drawRows repeats
    // these steps when new rows arrive.
    if (!atBalance() || !anyRows())
        return;
    findTargets();
    drawTargetMarks();
    showTargetRows();
}

} // namespace sweep
