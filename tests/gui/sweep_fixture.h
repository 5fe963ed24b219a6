#pragma once

// What the sweep window's tests share: the window shown, the sweeps they compute, and
// helpers that read its plot.

#include "window_fixture.h"

#include "app/study_actions.h"
#include "model/entry.h"
#include "model/shown_number.h"
#include "rows/case_row.h"
#include "sweep/sweep_chart.h"
#include "sweep/sweep_panel.h"
#include "sweep/sweep_window.h"
#include <QAction>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGraphicsEllipseItem>
#include <QGraphicsRectItem>
#include <QImage>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QSvgRenderer>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QValueAxis>
#include <QWheelEvent>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

using studies::Varied;

constexpr const char* inputNames[] = {"ambient", "emissivity", "inside"};

inline QString utf8(const std::string& s)
{
    return QString::fromStdString(s);
}

// A point as exact text: formatShown tells every double apart, -0.0 from 0.0.
inline QString pointText(double x, double y)
{
    return utf8(model::formatShown(x)) + u' ' + utf8(model::formatShown(y));
}

// While it lives, answers every message box shown and keeps the text of the last one.
struct BoxAnswerer {
    BoxAnswerer()
    {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
                    shown = box->text();
                    box->accept();
                }
        });
        timer.start();
    }
    QString shown;
    QTimer timer;
};

// Triggers the action and answers the warning it shows: the warning's text, or empty when none
// came.
inline QString warningOf(QAction& action)
{
    BoxAnswerer answerer;
    action.trigger();
    return answerer.shown;
}

Q_DECLARE_METATYPE(studies::Varied)

class SweepFixture {
protected:
    void openWindow()
    {
        sweep_ = std::make_unique<sweep::SweepWindow>();
        sweep_->show();
        QVERIFY(QTest::qWaitForWindowExposed(sweep_.get()));
    }

    void closeWindow() { sweep_.reset(); }

    // The sweeps the tests share: the varied input, its range, the fixed inputs,
    // how many runs of solved cases each quantity is drawn in, and the line under the plot.
    static void sweeps()
    {
        QTest::addColumn<Varied>("varied");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("points");
        QTest::addColumn<QStringList>("fixed");
        QTest::addColumn<int>("runs");
        QTest::addColumn<QString>("summary");
        QTest::newRow("emissivity 0 to 1, every case solves")
            << Varied::Emissivity << "0"
            << "1" << 11 << QStringList{"25", "", "100"} << 1 << "All 11 points have an answer.";
        QTest::newRow("ambient across the range without a convection correlation")
            << Varied::Ambient << "-150"
            << "30" << 37 << QStringList{"", "0.9", "100"} << 2
            << "28 of 37 points have no answer: 28 no convection correlation";
        QTest::newRow("ambient onto 0 K assumed, then no correlation: two causes")
            << Varied::Ambient << "-137"
            << "-135" << 21 << QStringList{"", "0.9", "100"} << 1
            << "16 of 21 points have no answer: 15 no convection correlation, 1 assumed "
               "temperature 0 K";
        QTest::newRow("ambient falling through four causes, the most frequent first")
            << Varied::Ambient << "500"
            << "-50" << 23 << QStringList{"", "0.9", "550"} << 1
            << "17 of 23 points have no answer: 8 at or below absolute zero, 4 surface outside the "
               "air-to-inside range, 3 no convection correlation, 2 did not settle";
        QTest::newRow("one success between two failures is a dot")
            << Varied::Ambient << "-50"
            << "300" << 3 << QStringList{"", "0.9", "310"} << 1
            << "2 of 3 points have no answer: 1 no convection correlation, 1 at or below absolute "
               "zero";
        QTest::newRow("emissivity in sixths, whose values need all their digits")
            << Varied::Emissivity << "0"
            << "1" << 7 << QStringList{"25", "", "100"} << 1 << "All 7 points have an answer.";
        QTest::newRow("from minus zero, kept as given")
            << Varied::Emissivity << "-0.0"
            << "0.5" << 2 << QStringList{"25", "", "100"} << 1 << "All 2 points have an answer.";
    }

    // Sets the sweep window's controls from the current data row and computes.
    void computeFromData()
    {
        QFETCH(Varied, varied);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(int, points);
        QFETCH(QStringList, fixed);
        sweep_->findChild<QComboBox*>(QStringLiteral("varied"))
            ->setCurrentIndex(static_cast<int>(varied));
        sweep_->findChild<QLineEdit*>(QStringLiteral("from"))->setText(from);
        sweep_->findChild<QLineEdit*>(QStringLiteral("to"))->setText(to);
        sweep_->findChild<QSpinBox*>(QStringLiteral("points"))->setValue(points);
        sweep_->setInputs(fixed[0], fixed[1], fixed[2]);
        QTest::mouseClick(sweep_->findChild<QPushButton*>(QStringLiteral("compute")),
                          Qt::LeftButton);
        settle();
    }

    // Waits until the compute that runs has put its rows on screen.
    void settle() { QTRY_VERIFY_WITH_TIMEOUT(!sweep_->sweep()->computing(), 120'000); }

    // The cases the batch solves for the sweep: the fixed inputs as typed and the
    // varied one as the window wrote it, which must run from `from` to `to`.
    std::vector<rows::CaseRow> batchRows()
    {
        QFETCH(Varied, varied);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(int, points);
        QFETCH(QStringList, fixed);
        const auto& shown = sweep_->sweep()->rows();
        [&] { QCOMPARE(static_cast<int>(shown.size()), points); }();
        std::vector<rows::CaseRow> rows;
        for (const rows::CaseRow& row : shown) {
            std::array<std::string, 3> fields{fixed[0].toStdString(), fixed[1].toStdString(),
                                              fixed[2].toStdString()};
            fields[static_cast<int>(varied)] = studies::variedText(row, varied);
            rows.push_back(rows::solveRow(fields[0], fields[1], fields[2]));
        }
        if (rows.empty())
            return rows;
        // The ends exactly as typed; between them even steps, to within rounding.
        const double low = model::readEntry(from.toStdString());
        const double high = model::readEntry(to.toStdString());
        [&] {
            QCOMPARE(utf8(model::formatShown(studies::variedValue(rows.front(), varied))),
                     utf8(model::formatShown(low)));
            QCOMPARE(utf8(model::formatShown(studies::variedValue(rows.back(), varied))),
                     utf8(model::formatShown(high)));
            for (std::size_t i = 0; i < rows.size(); ++i) {
                const double even = low + (high - low) * double(i) / double(rows.size() - 1);
                const double value = studies::variedValue(rows[i], varied);
                QVERIFY2(std::abs(value - even) <= 1e-12 * std::abs(high - low),
                         qPrintable(utf8(studies::variedText(rows[i], varied))));
            }
        }();
        return rows;
    }

    // The series drawing one quantity, in the order of their runs.
    QList<QLineSeries*> seriesOf(text::Quantity q) const
    {
        return seriesOf(utf8(std::string(text::resultField(q).column)));
    }

    // The series drawing one column's curve, in the order of their runs.
    QList<QLineSeries*> seriesOf(const QString& column) const
    {
        QList<QLineSeries*> found;
        for (QAbstractSeries* s : chart()->series())
            if (s->objectName().section(u'/', 0, 0) == column)
                found.append(static_cast<QLineSeries*>(s));
        std::sort(found.begin(), found.end(), [](QLineSeries* a, QLineSeries* b) {
            return a->objectName().section(u'/', 1).toInt()
                   < b->objectName().section(u'/', 1).toInt();
        });
        return found;
    }

    QChart* chart() const
    {
        return sweep_->findChild<QChartView*>(QStringLiteral("plot"))->chart();
    }

    // Every point of every series, named by its series.
    QStringList drawnPoints() const
    {
        QStringList all;
        for (QAbstractSeries* s : chart()->series())
            for (const QPointF& p : static_cast<QLineSeries*>(s)->points())
                all << s->objectName() + u' ' + pointText(p.x(), p.y());
        return all;
    }

    QString program() const { return QStringLiteral(WALLHEAT_PROGRAM); }

    std::unique_ptr<sweep::SweepWindow> sweep_;
};
