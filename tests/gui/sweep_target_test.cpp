// The sweep's target under the balance answer: each crossing solved, drawn, listed and shown
// as a row; a target never met says so; the classic answer leaves the control off.
#include "sweep_fixture.h"

#include "pdf_tools.h"
#include "report/report_dialog.h"
#include "rows/balance_row.h"

// Drives the sweep window through its named widgets and checks the target feature in the table,
// the plot, the pointer readout, the PDF report and the command line's balance row. init opens a
// fresh window and cleanup closes it, so nothing set in one slot carries into the next. computeAt
// fills the answer, varied column, range and point count and presses compute, while setTarget
// picks a figure and value and emits editingFinished by hand, because QLineEdit::setText alone
// does not emit it. foundRows and targetLine read the outcome back, and solvedBack runs the
// command-line program on a found value so its row can be set beside the one the table lists.
class SweepTargetTest : public QObject, public SweepFixture {
    Q_OBJECT

private slots:
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }

    void eachCrossingIsSolvedBack_data();
    void eachCrossingIsSolvedBack();
    void anEditedTargetIsFoundOnTheSweepShown();
    void theReportListsEachValueFound();
    void aTargetNeverMetSaysWhereTheFigureLies();
    void theClassicAnswerFindsNoTarget();
    void aLeapAtTheSeamIsSaidWhereItIs();

private:
    // The tests pass answer 0 for the classic answer and 1 for the balance answer, and varied 1, 2
    // and 3 for emissivity, inside and R, as the data rows' column names show.
    void computeAt(int answer, int varied, const QString& from, const QString& to, int points)
    {
        sweep_->findChild<QComboBox*>(QStringLiteral("answer"))->setCurrentIndex(answer);
        sweep_->findChild<QComboBox*>(QStringLiteral("varied"))->setCurrentIndex(varied);
        sweep_->findChild<QLineEdit*>(QStringLiteral("from"))->setText(from);
        sweep_->findChild<QLineEdit*>(QStringLiteral("to"))->setText(to);
        sweep_->findChild<QSpinBox*>(QStringLiteral("points"))->setValue(points);
        QTest::mouseClick(sweep_->findChild<QPushButton*>(QStringLiteral("compute")),
                          Qt::LeftButton);
        settle();
    }
    void setTarget(const QString& figure, const QString& value)
    {
        auto* box = sweep_->findChild<QComboBox*>(QStringLiteral("targetFigure"));
        // findText returns -1 for a figure missing from the box, which leaves the combo with no
        // current item.
        box->setCurrentIndex(box->findText(figure));
        auto* field = sweep_->findChild<QLineEdit*>(QStringLiteral("targetValue"));
        field->setText(value);
        emit field->editingFinished();
    }
    QString targetLine() const
    {
        auto* line = sweep_->findChild<QLabel*>(QStringLiteral("targetLine"));
        // A hidden label reads as an empty string, so isEmpty() covers both a hidden line and one
        // with no text.
        return line->isHidden() ? QString() : line->text();
    }
    QAbstractItemModel* table() const
    {
        return sweep_->findChild<QTableView*>(QStringLiteral("table"))->model();
    }
    // The table's rows headed "found", each as its cells by column name.
    QList<QMap<QString, QString>> foundRows() const
    {
        QList<QMap<QString, QString>> found;
        for (int r = 0; r < table()->rowCount(); ++r) {
            // Rows of sweep points carry their point numbers in the vertical header, so only the
            // inserted rows read "found".
            if (table()->headerData(r, Qt::Vertical).toString() != QLatin1String("found"))
                continue;
            QMap<QString, QString> cells;
            // Cells are keyed by the horizontal header text, so a lookup such as
            // found[0]["inside"] picks the varied column's value by name.
            for (int c = 0; c < table()->columnCount(); ++c)
                cells[table()->headerData(c, Qt::Horizontal).toString()] =
                    table()->index(r, c).data().toString();
            found.append(cells);
        }
        return found;
    }
    // The command line's balance row for a case, by column name.
    QMap<QString, QString> solvedBack(const QStringList& arguments) const
    {
        QProcess solve;
        // The caller's arguments go first and the balance answer is always appended, so every case
        // is solved the way the sweep under test solves it.
        solve.start(program(),
                    arguments + QStringList{QStringLiteral("--answer"), QStringLiteral("balance")});
        // QVERIFY returns from the enclosing function on failure, which needs a void function; the
        // lambda gives it one, and after a timeout this method goes on to parse whatever output
        // there is.
        [&] { QVERIFY(solve.waitForFinished(60'000)); }();
        const QList<QByteArray> lines = solve.readAllStandardOutput().split('\n');
        QMap<QString, QString> cells;
        const QList<QByteArray> names = lines.value(0).split(','),
                                values = lines.value(1).split(',');
        for (qsizetype i = 0; i < names.size(); ++i)
            cells[QString::fromUtf8(names[i])] = QString::fromUtf8(values.value(i));
        return cells;
    }
};

void SweepTargetTest::eachCrossingIsSolvedBack_data()
{
    QTest::addColumn<int>("varied");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("inputs"); // ambient, emissivity, inside
    QTest::addColumn<QString>("figure");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("column"); // the varied one's
    QTest::addColumn<double>("expected");
    QTest::addColumn<int>("places");
    // In this row inside is left empty and varied (2), so the sweep runs inside from 25 to 500
    // with ambient 25 and emissivity 0.9, and the found inside rounds to 97.74.
    QTest::newRow("the inside that keeps the surface at 60 °C")
        << 2 << "25"
        << "500" << QStringList{"25", "0.9", ""} << "Ts_out"
        << "60"
        << "inside" << 97.74 << 2;
    QTest::newRow("the inside for 40 °C") << 2 << "25"
                                          << "500" << QStringList{"25", "0.9", ""} << "Ts_out"
                                          << "40"
                                          << "inside" << 53.72 << 2;
    QTest::newRow("the coating that loses 300 W")
        << 1 << "0"
        << "1" << QStringList{"25", "", "100"} << "Q_total"
        << "300"
        << "emissivity" << 0.2614 << 4;
    // Here no input is empty because R is a wall column, so the found R is passed to the command
    // line through --wall.
    QTest::newRow("the insulation for a surface at 30 °C")
        << 3 << "0.1"
        << "5" << QStringList{"25", "0.9", "100"} << "Ts_out"
        << "30"
        << "R" << 1.7188 << 4;
}

void SweepTargetTest::eachCrossingIsSolvedBack()
{
    QFETCH(int, varied);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, inputs);
    QFETCH(QString, figure);
    QFETCH(QString, target);
    QFETCH(QString, column);
    QFETCH(double, expected);
    QFETCH(int, places);
    sweep_->setInputs(inputs[0], inputs[1], inputs[2]);
    setTarget(figure, target);
    // The target is set before compute, so the first computation already searches for the
    // crossing, over 12 points.
    computeAt(1, varied, from, to, 12);

    const QList<QMap<QString, QString>> found = foundRows();
    QCOMPARE(found.size(), 1);
    const QString value = found[0][column];
    // The value is rounded to the row's places before comparing, e.g. 97.7373457 × 100 = 9773.73…,
    // which rounds to 9774 and then to 97.74.
    QCOMPARE(std::round(value.toDouble() * std::pow(10, places)) / std::pow(10, places), expected);
    QVERIFY2(targetLine().startsWith(figure + QStringLiteral(" = ") + target),
             qPrintable(targetLine()));
    QVERIFY2(targetLine().contains(QStringLiteral(" at ") + column + QStringLiteral(" = ") + value),
             qPrintable(targetLine()));

    // Solved back by the command line, the value meets the target and gives the row listed.
    QStringList solve{QStringLiteral("--solve")};
    for (int i = 0; i < 3; ++i)
        solve << (inputs[i].isEmpty() ? value : inputs[i]);
    // Varied 3 and up are wall columns, passed as "R=<value>" rather than as one of the three
    // positional inputs.
    if (varied >= 3)
        solve << QStringLiteral("--wall") << column + u'=' + value;
    const QMap<QString, QString> back = solvedBack(solve);
    // The command line must meet the target within 0.005, e.g. Ts_out between 59.995 and 60.005
    // for a target of 60.
    QVERIFY2(std::abs(back[figure].toDouble() - target.toDouble()) <= 0.005,
             qPrintable(back[figure]));
    for (const QString& name : {QStringLiteral("Ts_out"), QStringLiteral("Q_total"),
                                QStringLiteral("h_nc"), QStringLiteral("regime")})
        QCOMPARE(found[0][name], back[name]);

    // On the plot: the target across the sweep on its figure's axis, the crossing marked on it.
    const QList<QLineSeries*> line = seriesOf(QStringLiteral("target"))
                                     + seriesOf(QStringLiteral("targetCrossing"));
    QCOMPARE(line.size(), 2);
    // The target series is a flat line across the swept range, e.g. (25, 60) to (500, 60) for the
    // first row.
    QCOMPARE(line[0]->points(), (QList<QPointF>{{from.toDouble(), target.toDouble()},
                                                {to.toDouble(), target.toDouble()}}));
    QCOMPARE(line[1]->points(), (QList<QPointF>{{value.toDouble(), target.toDouble()}}));
    QVERIFY(line[1]->pointsVisible());
    // Ts_out is drawn on the axis named "temperature" and any other figure here (Q_total) on
    // "flow".
    const char* axisName = figure == QLatin1String("Ts_out") ? "temperature" : "flow";
    for (QLineSeries* s : line) {
        const QList<QAbstractAxis*> axes = s->attachedAxes();
        QVERIFY(std::any_of(axes.begin(), axes.end(),
                            [&](QAbstractAxis* a) { return a->objectName() == axisName; }));
    }
}

void SweepTargetTest::anEditedTargetIsFoundOnTheSweepShown()
{
    sweep_->setInputs(QStringLiteral("25"), QStringLiteral("0.9"), QString());
    computeAt(1, 2, QStringLiteral("25"), QStringLiteral("500"), 10);
    QVERIFY(targetLine().isEmpty());
    // Ten points give ten rows; a found crossing adds one, and emptying the target takes the count
    // back to ten.
    QCOMPARE(table()->rowCount(), 10);
    setTarget(QStringLiteral("Ts_out"), QStringLiteral("60"));
    QCOMPARE(targetLine(), QStringLiteral("Ts_out = 60 °C at inside = 97.7373457 °C."));
    QCOMPARE(foundRows().size(), 1);
    QCOMPARE(table()->rowCount(), 11);
    // Listed in its place along the sweep: after inside 77.8 (the second point), before 130.6,
    // which keeps its number.
    QCOMPARE(table()->headerData(2, Qt::Vertical).toString(), QStringLiteral("found"));
    QCOMPARE(table()->headerData(3, Qt::Vertical).toInt(), 3);
    QCOMPARE(table()->index(2, 0).data(Qt::FontRole).value<QFont>().bold(), true);
    // Only the found row sets a font; ordinary rows return no FontRole data at all.
    QVERIFY(!table()->index(3, 0).data(Qt::FontRole).isValid());
    // The pointer on the crossing reads out the found row.
    QLineSeries* crossing = seriesOf(QStringLiteral("targetCrossing")).value(0);
    QVERIFY(crossing);
    auto* view = sweep_->findChild<QChartView*>(QStringLiteral("plot"));
    auto* readout = sweep_->findChild<QLabel*>(QStringLiteral("pointLine"));
    const QString found = foundRows().value(0)[QStringLiteral("inside")];
    // QTRY_VERIFY2 retries the whole comma expression, moving the mouse each time before reading
    // the label; the crossing's data point is mapped chart → scene → view to find where to move.
    QTRY_VERIFY2((QTest::mouseMove(view->viewport(),
                                   view->mapFromScene(chart()->mapToScene(
                                       chart()->mapToPosition(crossing->points().front(),
                                                              crossing)))),
                  readout->text().startsWith(QStringLiteral("found: inside = ") + found + u':')),
                 qPrintable(readout->text()));
    setTarget(QStringLiteral("Ts_out"), QStringLiteral("40"));
    // Changing only the target value recomputes the crossing on the sweep already shown, with no
    // second press of compute.
    QCOMPARE(std::round(foundRows().value(0)[QStringLiteral("inside")].toDouble() * 100) / 100,
             53.72);
    // Emptied, the target is gone from the plot, the table and the line.
    setTarget(QStringLiteral("Ts_out"), QString());
    QVERIFY(seriesOf(QStringLiteral("target")).isEmpty());
    QVERIFY(seriesOf(QStringLiteral("targetCrossing")).isEmpty());
    QCOMPARE(table()->rowCount(), 10);
    QVERIFY(targetLine().isEmpty());
}

void SweepTargetTest::theReportListsEachValueFound()
{
    sweep_->setInputs(QStringLiteral("25"), QStringLiteral("0.9"), QString());
    computeAt(1, 2, QStringLiteral("25"), QStringLiteral("500"), 10);
    setTarget(QStringLiteral("Ts_out"), QStringLiteral("60"));
    // The temporary directory and the PDF in it are removed when the test ends.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("target.pdf"));
    QString error;
    QVERIFY2(sweep_->sweep()->writeReport(path, sweep_->windowTitle(), report::ReportDetails{},
                                          &error),
             qPrintable(error));
    // The sentence under the plot, then the value's own row: 377.37 W is the row solved at
    // 97.7373457 °C, which the sweep's ten points do not hold.
    const QString text = pdf::layoutText(path).simplified();
    // simplified() folds the PDF's line breaks into single spaces, so sentences split across lines
    // still match.
    QVERIFY2(text.contains(QStringLiteral("Where the target is met Ts_out = 60 °C at inside = "
                                          "97.7373457 °C.")),
             qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("inside = 97.7373457: Ts_out = 60.0 °C, Q_total = "
                                          "377.37 W")),
             qPrintable(text));
    // Without a target the report has no such section.
    setTarget(QStringLiteral("Ts_out"), QString());
    // The same path is written over, so the check reads only the second report.
    QVERIFY(
        sweep_->sweep()->writeReport(path, sweep_->windowTitle(), report::ReportDetails{}, &error));
    QVERIFY(!pdf::layoutText(path).contains(QStringLiteral("Where the target is met")));
}

void SweepTargetTest::aTargetNeverMetSaysWhereTheFigureLies()
{
    sweep_->setInputs(QStringLiteral("25"), QStringLiteral("0.9"), QString());
    // 600 °C is above anything the sweep reaches, so no row is found.
    setTarget(QStringLiteral("Ts_out"), QStringLiteral("600"));
    computeAt(1, 2, QStringLiteral("25"), QStringLiteral("500"), 10);
    QVERIFY(foundRows().isEmpty());
    // Only the start is pinned; the far end of the range Ts_out spans is left open.
    QVERIFY2(
        targetLine().startsWith(QStringLiteral(
            "No inside from 25 to 500 °C gives Ts_out = 600 °C: there Ts_out lies between 25")),
        qPrintable(targetLine()));
    // The target line stays drawn even with no crossing, but no crossing marker is added.
    QCOMPARE(seriesOf(QStringLiteral("target")).size(), 1);
    QVERIFY(seriesOf(QStringLiteral("targetCrossing")).isEmpty());
    // A value that is not a number replaces the line with guidance and removes the target line
    // from the plot.
    setTarget(QStringLiteral("Ts_out"), QStringLiteral("hot"));
    QCOMPARE(targetLine(),
             QStringLiteral("The target for Ts_out must be a finite decimal number, such as 60."));
    QVERIFY(seriesOf(QStringLiteral("target")).isEmpty());
}

void SweepTargetTest::theClassicAnswerFindsNoTarget()
{
    auto* field = sweep_->findChild<QLineEdit*>(QStringLiteral("targetValue"));
    auto* box = sweep_->findChild<QComboBox*>(QStringLiteral("targetFigure"));
    QCOMPARE(field->accessibleName(), QStringLiteral("Mark where: value"));
    QCOMPARE(box->accessibleName(), QStringLiteral("Mark where: figure"));
    // The target is set first so the classic compute has one to ignore.
    setTarget(QStringLiteral("Ts_out"), QStringLiteral("60"));
    sweep_->setInputs(QStringLiteral("25"), QStringLiteral("0.9"), QString());
    computeAt(0, 2, QStringLiteral("25"), QStringLiteral("500"), 10);
    // Under answer 0 both target controls are disabled and their tooltip says why.
    QVERIFY(!field->isEnabled());
    QVERIFY(!box->isEnabled());
    QVERIFY(field->toolTip().contains(QStringLiteral("where the balance closes")));
    QVERIFY(targetLine().isEmpty());
    QVERIFY(seriesOf(QStringLiteral("target")).isEmpty());
    QVERIFY(foundRows().isEmpty());
    // Switching back to the balance answer enables the field again without another compute.
    sweep_->findChild<QComboBox*>(QStringLiteral("answer"))->setCurrentIndex(1);
    QVERIFY(field->isEnabled());
}

void SweepTargetTest::aLeapAtTheSeamIsSaidWhereItIs()
{
    // The surface leaps from laminar 36.26 °C to turbulent 36.35 °C as the inside passes 46.28.
    sweep_->setInputs(QStringLiteral("25"), QStringLiteral("0.9"), QString());
    // 36.3 lies inside the jump from 36.26 to 36.35, so no point on either side meets it.
    setTarget(QStringLiteral("Ts_out"), QStringLiteral("36.3"));
    computeAt(1, 2, QStringLiteral("25"), QStringLiteral("500"), 10);
    QVERIFY(foundRows().isEmpty());
    QCOMPARE(targetLine(), QStringLiteral("Ts_out leaps over 36.3 °C at inside = 46.2831886 °C, "
                                          "from 36.26 to 36.35 °C, where the convection "
                                          "correlations meet: no value there meets it."));
    QVERIFY(seriesOf(QStringLiteral("targetCrossing")).isEmpty());

    // R for 100 W closes on both sides of the seam, and leaps over 100 W between them.
    sweep_->setInputs(QStringLiteral("25"), QStringLiteral("0.9"), QStringLiteral("100"));
    setTarget(QStringLiteral("Q_total"), QStringLiteral("100"));
    // R runs from 0.1 to 5 over 12 points; Q_total passes 100 W once below the seam at R
    // 0.636186851 and once above it.
    computeAt(1, 3, QStringLiteral("0.1"), QStringLiteral("5"), 12);
    const QList<QMap<QString, QString>> found = foundRows();
    QCOMPARE(found.size(), 2);
    // The turbulent crossing at R 0.6359 comes first, just below the seam, and the laminar one
    // follows at a larger R.
    QCOMPARE(std::round(found[0][QStringLiteral("R")].toDouble() * 1e4) / 1e4, 0.6359);
    QCOMPARE(found[0][QStringLiteral("regime")], QStringLiteral("turbulent"));
    QCOMPARE(found[1][QStringLiteral("regime")], QStringLiteral("laminar"));
    // Both found R values are taken from the table text, so the sentence must quote them exactly
    // as the rows show them.
    QCOMPARE(targetLine(),
             QStringLiteral("Q_total = 100 W at R = %1 m²·K/W and at R = %2 m²·K/W. Q_total "
                            "leaps over 100 W at R = 0.636186851 m²·K/W, from 99.96 to 100.18 W, "
                            "where the convection correlations meet: no value there meets it.")
                 .arg(found[0][QStringLiteral("R")], found[1][QStringLiteral("R")]));
    QCOMPARE(seriesOf(QStringLiteral("targetCrossing")).size(), 2);
}

QTEST_MAIN(SweepTargetTest)
#include "sweep_target_test.moc"
