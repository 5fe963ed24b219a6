#include "sweep/sweep_window.h"

#include "model/entry.h"
#include "model/solve_abort.h"
#include "report/report_dialog.h"
#include "report/sweep_report.h"
#include "report/whole_file.h"
#include "rows/case_row.h"
#include "sweep/count_box.h"
#include "sweep/map_panel.h"
#include "sweep/sweep_chart.h"
#include "sweep/sweep_gaps.h"
#include "sweep/sweep_table.h"
#include "text/failures.h"
#include "text/map_lines.h"
#include "text/names.h"
#include "text/report_text.h"
#include "text/shown_results.h"
#include "text/sweep_lines.h"

#include <QAction>
#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGraphicsEllipseItem>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QSvgGenerator>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace sweep {

namespace {

// Where a sweep of each input starts and ends until the user says otherwise.
struct Range {
    const char* from;
    const char* to;
};
constexpr Range defaultRanges[] = {{"5", "45"}, {"0", "1"}, {"30", "200"}};

// A bound of the range, read as an entry is read; nothing when it is not a number.
std::optional<double> readBound(const QLineEdit& edit, const QString& name, QString& problem)
{
    try {
        return model::readEntry(edit.text().toStdString());
    } catch (const model::SolveAbort& abort) {
        problem = QString::fromStdString(text::entryFailureSentence(name.toStdString(), abort));
        return std::nullopt;
    }
}

} // namespace

SweepWindow::SweepWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("sweepWindow"));
    setWindowTitle(QStringLiteral("Sweep: Conduction, Convection & Radiation in a plane wall"));
    resize(1000, 900);

    variedBox_ = new QComboBox(this);
    variedBox_->setObjectName(QStringLiteral("varied"));
    for (int entry = 1; entry <= 3; ++entry)
        variedBox_->addItem(QString::fromUtf8(text::entryName(entry)));
    from_ = new QLineEdit(this);
    from_->setObjectName(QStringLiteral("from"));
    to_ = new QLineEdit(this);
    to_->setObjectName(QStringLiteral("to"));
    points_ = new CountBox(this, [this](const QString& typed) {
        cancelled_ = QString::fromStdString(text::pointsRefusedSentence(typed.toStdString(),
                                                                        studies::minPoints,
                                                                        studies::maxPoints));
        showPlotInputs();
    });
    points_->setObjectName(QStringLiteral("points"));
    points_->setRange(studies::minPoints, studies::maxPoints);
    points_->setValue(50);
    points_->setGroupSeparatorShown(true);
    points_->setKeyboardTracking(false); // the value is what Return or leaving the box reads
    workers_ = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    auto* compute = new QPushButton(QStringLiteral("Compute"), this);
    compute->setObjectName(QStringLiteral("compute"));
    computeButton_ = compute;

    auto* controls = new QGridLayout;
    const auto caption = [this](const QString& s, QWidget* buddy) {
        auto* label = new QLabel(s, this);
        label->setBuddy(buddy);
        return label;
    };
    controls->addWidget(caption(QStringLiteral("&studies::Varied input:"), variedBox_), 0, 0);
    controls->addWidget(variedBox_, 0, 1);
    controls->addWidget(caption(QStringLiteral("&From:"), from_), 1, 0);
    controls->addWidget(from_, 1, 1);
    controls->addWidget(caption(QStringLiteral("&To:"), to_), 2, 0);
    controls->addWidget(to_, 2, 1);
    // Ctrl+W closes the window as Escape does.
    auto* closeAction = new QAction(this);
    closeAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    closeAction->setShortcutContext(Qt::WindowShortcut);
    connect(closeAction, &QAction::triggered, this, &QWidget::close);
    addAction(closeAction);
    controls->addWidget(caption(QStringLiteral("&Points:"), points_), 3, 0);
    controls->addWidget(points_, 3, 1);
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
    mark_ = new QGraphicsEllipseItem(QRectF(-5, -5, 10, 10), chart_);
    mark_->setPen(QPen(Qt::black, 2));
    mark_->setZValue(1000);
    mark_->hide();
    // The plot and the table draw no focus of their own: a frame in the highlight colour.
    plot_->setFrameShape(QFrame::StyledPanel);
    plot_->setStyleSheet(
        QStringLiteral("QGraphicsView { border: 2px solid transparent; }"
                       " QGraphicsView:focus { border: 2px solid palette(highlight); }"));

    gaps_ = new SweepGaps(*chart_);
    logFlows_ = new QCheckBox(QStringLiteral("&Log scale for the heat flows"), this);
    logFlows_->setObjectName(QStringLiteral("logFlows"));
    connect(logFlows_, &QCheckBox::toggled, this, [this] { drawPlot(failures_->text()); });

    failures_ = new QLabel(this);
    failures_->setObjectName(QStringLiteral("failures"));
    failures_->setWordWrap(true);
    plotInputs_ = new QLabel(this);
    plotInputs_->setObjectName(QStringLiteral("plotInputs"));
    plotInputs_->setWordWrap(true);
    plotInputs_->hide();
    pointLine_ = new QLabel(QString::fromUtf8(text::pointHint()), this);
    pointLine_->setObjectName(QStringLiteral("pointLine"));
    pointLine_->setTextInteractionFlags(Qt::TextSelectableByMouse);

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
    table_->setRows(&rows_);

    auto* plotArea = new QWidget(this);
    auto* plotLayout = new QVBoxLayout(plotArea);
    plotLayout->setContentsMargins(0, 0, 0, 0);
    plotLayout->addWidget(plot_, 1);
    plotLayout->addWidget(logFlows_);
    plotLayout->addWidget(plotInputs_);
    plotLayout->addWidget(failures_);
    plotLayout->addWidget(pointLine_);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(plotArea);
    splitter->addWidget(tableView_);
    splitter->setSizes({560, 220});

    // While a long compute runs, its progress and a way to stop it, where the exports begin.
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("progress"));
    progress_->setMinimumWidth(260);
    progress_->hide();
    cancelButton_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton_->setObjectName(QStringLiteral("cancel"));
    cancelButton_->hide();
    poll_ = new QTimer(this);
    poll_->setInterval(50);

    auto* exportRow = new QHBoxLayout;
    exportRow->addWidget(progress_);
    exportRow->addWidget(cancelButton_);
    exportRow->addStretch(1);
    const char* exportNames[] = {"exportCsv", "exportPng", "exportSvg"};
    const char* exportTexts[] = {"Export rows as &CSV…", "Export plot as P&NG…",
                                 "Export plot as &SVG…"};
    for (int i = 0; i < 3; ++i) {
        exports_[i] = new QPushButton(QString::fromUtf8(exportTexts[i]), this);
        exports_[i]->setObjectName(QString::fromLatin1(exportNames[i]));
        exports_[i]->setEnabled(false);
        exportRow->addWidget(exports_[i]);
    }
    reportButton_ = new QPushButton(QStringLiteral("Save &report…"), this);
    reportButton_->setObjectName(QStringLiteral("saveReport"));
    reportButton_->setEnabled(false);
    exportRow->addWidget(reportButton_);
    auto* reportAction = new QAction(this);
    reportAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R));
    reportAction->setShortcutContext(Qt::WindowShortcut);
    connect(reportAction, &QAction::triggered, this, &SweepWindow::saveReport);
    addAction(reportAction);
    connect(reportButton_, &QPushButton::clicked, this, &SweepWindow::saveReport);

    // Two modes: the sweep of one input, and the map over two.
    auto* sweepPage = new QWidget(this);
    auto* sweepLayout = new QVBoxLayout(sweepPage);
    sweepLayout->addLayout(controls);
    sweepLayout->addWidget(splitter, 1);
    sweepLayout->addLayout(exportRow);
    map_ = new MapPanel(this);
    modes_ = new QTabWidget(this);
    modes_->setObjectName(QStringLiteral("modes"));
    modes_->addTab(sweepPage, QStringLiteral("S&weep one input"));
    modes_->addTab(map_, QStringLiteral("&Map over two inputs"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(modes_);

    connect(variedBox_, &QComboBox::currentIndexChanged, this, &SweepWindow::variedChanged);
    connect(compute, &QPushButton::clicked, this, &SweepWindow::compute);
    connect(cancelButton_, &QPushButton::clicked, this, &SweepWindow::cancel);
    // Any control that changes may leave the plot for other inputs than they now say.
    connect(variedBox_, &QComboBox::currentIndexChanged, this, &SweepWindow::controlsChanged);
    for (QLineEdit* edit : {from_, to_, inputs_[0], inputs_[1], inputs_[2]})
        connect(edit, &QLineEdit::textChanged, this, &SweepWindow::controlsChanged);
    connect(poll_, &QTimer::timeout, this, &SweepWindow::showProgress);
    // A new layout moves every point: the mark waits for the pointer to move again.
    connect(chart_, &QChart::plotAreaChanged, this, [this] { mark_->hide(); });
    connect(exports_[0], &QPushButton::clicked, this, [this] {
        exportTo(QStringLiteral("Export rows"), suggestedFileName(QStringLiteral("csv")),
                 QStringLiteral("CSV files (*.csv)"), &SweepWindow::writeCsv);
    });
    connect(exports_[1], &QPushButton::clicked, this, [this] {
        exportTo(QStringLiteral("Export plot"), suggestedFileName(QStringLiteral("png")),
                 QStringLiteral("PNG pictures (*.png)"), &SweepWindow::writePng);
    });
    connect(exports_[2], &QPushButton::clicked, this, [this] {
        exportTo(QStringLiteral("Export plot"), suggestedFileName(QStringLiteral("svg")),
                 QStringLiteral("SVG drawings (*.svg)"), &SweepWindow::writeSvg);
    });
    variedBox_->setCurrentIndex(static_cast<int>(studies::Varied::Emissivity));
    variedChanged(variedBox_->currentIndex());
}

SweepWindow::~SweepWindow()
{
    stopJob(); // no thread outlives the rows it writes
}

void SweepWindow::setInputs(const QString& ambient, const QString& emissivity,
                            const QString& inside)
{
    inputs_[0]->setText(ambient);
    inputs_[1]->setText(emissivity);
    inputs_[2]->setText(inside);
    map_->setInputs(ambient, emissivity, inside);
}

void SweepWindow::variedChanged(int index)
{
    if (index < 0 || index > 2)
        return;
    from_->setText(QString::fromLatin1(defaultRanges[index].from));
    to_->setText(QString::fromLatin1(defaultRanges[index].to));
    // The varied input's own value comes from the range.
    for (int i = 0; i < 3; ++i)
        inputs_[i]->setEnabled(i != index);
}

void SweepWindow::compute()
{
    if (static_cast<CountBox*>(points_)->refuse())
        return;
    stopJob();
    cancelled_.clear();
    pointLine_->setText(QString::fromUtf8(text::pointHint()));
    QToolTip::hideText();
    studies::SweepCases cases;
    cases.varied = static_cast<studies::Varied>(variedBox_->currentIndex());
    cases.points = points_->value();
    for (int i = 0; i < 3; ++i)
        cases.fixed[i] = inputs_[i]->text().toStdString();
    QString problem;
    const std::optional<double> from = readBound(*from_, QStringLiteral("From"), problem);
    const std::optional<double> to = from ? readBound(*to_, QStringLiteral("To"), problem)
                                          : std::nullopt;
    if (!from || !to) {
        rows_.clear(); // no number outlives the inputs that made it
        shownVaried_ = cases.varied;
        shown_ = {};
        shownInputs_.clear();
        drawRows(problem);
        return;
    }
    cases.from = *from;
    cases.to = *to;
    Shown shown{static_cast<int>(cases.varied), from_->text().toStdString(),
                to_->text().toStdString(), cases.fixed};
    std::string inputs = text::sweepInputs(static_cast<int>(cases.varied),
                                           from_->text().toStdString(), to_->text().toStdString(),
                                           cases.fixed);
    computingPoints_ = cases.points;
    const int workers = workers_;
    job_.start(
        this,
        [cases, workers](studies::SweepProgress& progress) {
            return studies::solveSweep(cases, workers, progress);
        },
        [this, varied = cases.varied, shown = std::move(shown),
         inputs = std::move(inputs)](std::vector<rows::CaseRow> rows) {
            rows_ = std::move(rows);
            shownVaried_ = varied;
            shown_ = shown;
            shownInputs_ = inputs;
            stopJob();
            drawRows(QString());
            emit computed();
        });
    poll_->start();
}

void SweepWindow::cancel()
{
    if (!job_.running())
        return;
    // How far it came once its threads stopped, then the plot as it was.
    const int done = job_.stop();
    stopJob();
    cancelled_ = QString::fromStdString(
        text::cancelledSentence(done, computingPoints_, shownInputs_));
    showPlotInputs();
}

void SweepWindow::stopJob()
{
    poll_->stop();
    progress_->hide();
    cancelButton_->hide();
    job_.stop();
}

void SweepWindow::showProgress()
{
    if (!job_.running() || job_.elapsed() < quietMilliseconds)
        return;
    const int points = computingPoints_;
    const int done = job_.casesDone();
    progress_->setRange(0, points);
    progress_->setValue(done);
    progress_->setFormat(QString::fromStdString(text::sweepProgressText(done, points)));
    progress_->show();
    cancelButton_->show();
}

void SweepWindow::drawPlot(const QString& problem)
{
    mark_->hide();
    int notOnLog = 0;
    for (QLineSeries* series :
         drawSweep(*chart_, rows_, shownVaried_, logFlows_->isChecked(), &notOnLog))
        connect(series, &QLineSeries::hovered, this, &SweepWindow::hovered);
    gaps_->setRows(rows_, shownVaried_);
    QString summary = rows_.empty() ? problem : QString::fromUtf8(studies::failureSummary(rows_));
    if (notOnLog > 0)
        summary += u' ' + QString::fromStdString(text::logAxisSentence(notOnLog));
    failures_->setText(summary);
}

void SweepWindow::drawRows(const QString& problem)
{
    drawPlot(problem);
    table_->setRows(&rows_);
    tableView_->resizeColumnsToContents();
    for (QPushButton* button : exports_)
        button->setEnabled(!rows_.empty());
    reportButton_->setEnabled(!rows_.empty());
    chart_->setTitle(rows_.empty() ? QString()
                                   : QString::fromStdString(text::sweepTitle(shownInputs_)));
    showPlotInputs();
}

void SweepWindow::controlsChanged()
{
    cancelled_.clear(); // an edit after Cancel: the line says what the plot is for
    showPlotInputs();
}

void SweepWindow::showPlotInputs()
{
    Shown now{variedBox_->currentIndex(),
              from_->text().toStdString(),
              to_->text().toStdString(),
              {}};
    for (int i = 0; i < 3; ++i)
        if (i != now.varied)
            now.fixed[i] = inputs_[i]->text().toStdString();
    Shown plotted = shown_;
    if (plotted.varied >= 0)
        plotted.fixed[plotted.varied].clear(); // the varied input's own field does not count
    const bool stale = !rows_.empty() && !(now == plotted);
    QString line = cancelled_;
    if (line.isEmpty() && stale)
        line = QString::fromStdString(text::stalePlotSentence(shownInputs_));
    plotInputs_->setText(line);
    plotInputs_->setVisible(!line.isEmpty());
    computeButton_->setDefault(stale);
}

QString SweepWindow::suggestedFileName(const QString& extension) const
{
    if (shown_.varied < 0)
        return QStringLiteral("sweep.") + extension;
    return QString::fromStdString(
               text::sweepFileName(shown_.varied, shown_.from, shown_.to, shown_.fixed))
           + u'.' + extension;
}

QString SweepWindow::describe(const rows::CaseRow& row) const
{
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

void SweepWindow::hovered(QPointF point, bool state)
{
    if (!state) {
        QToolTip::hideText();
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

bool SweepWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == plot_ && event->type() == QEvent::KeyPress) {
        // With the plot in focus: + and - zoom, the arrows pan, Home (or 0) shows it all.
        const auto* key = static_cast<QKeyEvent*>(event);
        const QRectF area = chart_->plotArea();
        switch (key->key()) {
        case Qt::Key_Plus:
        case Qt::Key_Equal: chart_->zoom(1.25); break;
        case Qt::Key_Minus: chart_->zoom(0.8); break;
        case Qt::Key_Left: chart_->scroll(-area.width() / 10, 0); break;
        case Qt::Key_Right: chart_->scroll(area.width() / 10, 0); break;
        case Qt::Key_Up: chart_->scroll(0, area.height() / 10); break;
        case Qt::Key_Down: chart_->scroll(0, -area.height() / 10); break;
        case Qt::Key_Home:
        case Qt::Key_0: resetZoom(*chart_); break;
        default: return QWidget::eventFilter(watched, event);
        }
        mark_->hide();
        return true;
    }
    if (watched == plot_->viewport() && event->type() == QEvent::Wheel) {
        // The wheel zooms about the pointer.
        const auto* wheel = static_cast<QWheelEvent*>(event);
        const QPointF at = chart_->mapFromScene(plot_->mapToScene(wheel->position().toPoint()));
        if (wheel->angleDelta().y() != 0 && chart_->plotArea().contains(at)) {
            const qreal factor = wheel->angleDelta().y() > 0 ? 1.25 : 0.8;
            QRectF area = chart_->plotArea();
            area.setWidth(area.width() / factor);
            area.setHeight(area.height() / factor);
            area.moveCenter(at + (chart_->plotArea().center() - at) / factor);
            chart_->zoomIn(area);
            mark_->hide();
        }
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

void SweepWindow::pointerMoved(QPoint at)
{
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
        if (!series->isVisible() || series->count() == 0)
            continue;
        const QList<QPointF> points = series->points();
        const double x = chart_->mapToValue(pointer, series).x();
        const bool rising = points.front().x() <= points.back().x();
        const auto at = std::lower_bound(points.begin(), points.end(), x,
                                         [rising](const QPointF& p, double v) {
                                             return rising ? p.x() < v : p.x() > v;
                                         });
        const qsizetype middle = at - points.begin();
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

bool SweepWindow::writeCsv(const QString& path, QString* error) const
{
    std::string out;
    rows::appendHeader(out, rows::Format::Csv);
    for (const rows::CaseRow& row : rows_)
        rows::appendRow(out, row, rows::Format::Csv);
    return report::exportWholeFile(path, QByteArray::fromStdString(out), error);
}

bool SweepWindow::writePng(const QString& path, QString* error) const
{
    QCoreApplication::sendPostedEvents(); // a sweep just computed lays its legend out first
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    return plot_->grab().save(&png, "PNG") && report::exportWholeFile(path, png.data(), error);
}

bool SweepWindow::writeSvg(const QString& path, QString* error) const
{
    QCoreApplication::sendPostedEvents();
    QBuffer drawing;
    drawing.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&drawing);
    svg.setSize(plot_->size());
    svg.setViewBox(QRect(QPoint(0, 0), plot_->size()));
    // Written into the file as it is: escaped here, since typed inputs may hold "&" or "<".
    svg.setTitle(chart_->title().toHtmlEscaped());
    const CurvesAsPaths paths(*chart_);
    QPainter painter;
    if (!painter.begin(&svg))
        return false;
    plot_->render(&painter);
    return painter.end() && report::exportWholeFile(path, drawing.data(), error);
}

bool SweepWindow::writeReport(const QString& path, const report::ReportDetails& details,
                              QString* error) const
{
    QCoreApplication::sendPostedEvents(); // a sweep just computed lays its legend out first
    report::SweepReport report{windowTitle(),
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
                                   mark_->setVisible(marked);
                               }};
    const report::ReportWritten written = report::writeSweepReport(path, report,
                                                                   QStringLiteral(WALLHEAT_VERSION),
                                                                   QDateTime::currentDateTime(),
                                                                   details);
    if (error)
        *error = written.error;
    return written;
}

void SweepWindow::saveReport()
{
    if (modes_->currentWidget() == map_) {
        map_->saveReport(windowTitle());
        return;
    }
    if (rows_.empty())
        return;
    const std::optional<report::ReportRequest> request =
        report::askForReport(this, suggestedFileName(QStringLiteral("pdf")));
    QString error;
    if (request && !writeReport(request->path, request->details, &error))
        QMessageBox::warning(this,
                             QString::fromUtf8(text::report::saveCaption.data(),
                                               static_cast<qsizetype>(
                                                   text::report::saveCaption.size())),
                             error);
}

void SweepWindow::exportTo(const QString& title, const QString& fileName, const QString& filter,
                           bool (SweepWindow::*write)(const QString&, QString*) const)
{
    const QString path = QFileDialog::getSaveFileName(this, title, fileName, filter);
    QString error;
    if (!path.isEmpty() && !(this->*write)(path, &error))
        QMessageBox::warning(this, title, error);
}

void SweepWindow::keyPressEvent(QKeyEvent* event)
{
    // Return in any field computes, as in the main window; the fields pass it on.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        compute();
        return;
    }
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace sweep
