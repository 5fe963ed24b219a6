/*
 * Checks the sweep window's compute against the program's own batch rows: curves broken into runs
 * at failing cases, the summary under the plot, and the table's columns and cells. It also covers
 * refusal of bounds that are not numbers, opening the window from the main window or failing to
 * load its plugin, and the report action. Further slots cover progress and Cancel during a long
 * compute, a compute replacing one still running, and the notice when the plot no longer matches
 * the controls. Most slots use the fixture's sweep window, opened in init and closed in cleanup.
 * The data-driven slots take their cases from the fixture's sweeps().
 */
#include "sweep_fixture.h"

// The sweep's compute: its rows against the batch, the line under the plot, bad bounds, progress
// and Cancel, staleness, and the main window opening it.
class SweepComputeTest : public QObject, public SweepFixture {
    Q_OBJECT

private slots:
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }
    void seriesHoldTheBatchRowsWithGaps_data() { sweeps(); }
    void seriesHoldTheBatchRowsWithGaps();
    void lineUnderThePlotCountsFailuresByCause_data() { sweeps(); }
    void lineUnderThePlotCountsFailuresByCause();
    void tableListsTheRowsInTheBatchColumns();
    void boundsThatAreNotNumbersComputeNothing_data();
    void boundsThatAreNotNumbersComputeNothing();
    void mainWindowOpensTheSweepWithItsEntries();
    void sweepWithoutItsPluginIsSaidAndTheWindowCarriesOn_data();
    void sweepWithoutItsPluginIsSaidAndTheWindowCarriesOn();
    void reportIsOfferedOnlyWithResultsOnScreen();
    void longComputeShowsProgressAndCancelKeepsThePlot();
    void computingAgainReplacesTheComputeThatRuns();
    void plotSaysWhenItsInputsAreNotTheControls();
};

void SweepComputeTest::seriesHoldTheBatchRowsWithGaps()
{
    QFETCH(Varied, varied);
    QFETCH(int, runs);
    computeFromData();
    const std::vector<rows::CaseRow> rows = batchRows();
    // A failed check inside the helper only returns from the helper, so the test stops here
    // itself.
    if (QTest::currentTestFailed())
        return;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        QCOMPARE(sweep_->sweep()->rows()[i].solved, rows[i].solved);
        QCOMPARE(sweep_->sweep()->rows()[i].texts, rows[i].texts);
    }
    for (const text::Quantity q : sweep::plotted) {
        // Each run of solved cases, in order: a failing case ends a run.
        QList<QStringList> expected{{}};
        for (const rows::CaseRow& row : rows) {
            if (row.solved)
                expected.back() << pointText(studies::variedValue(row, varied),
                                             row.values[static_cast<std::size_t>(q)].value());
            else if (!expected.back().isEmpty())
                expected.append(QStringList());
        }
        // A trailing empty run, left when the last case fails, is dropped. It is kept when it is
        // the only run, which is the case where every point fails.
        if (expected.size() > 1 && expected.back().isEmpty())
            expected.removeLast();
        QCOMPARE(expected.size(), runs);
        QList<QStringList> drawn;
        for (QLineSeries* series : seriesOf(q)) {
            QStringList points;
            for (const QPointF& p : series->points())
                points << pointText(p.x(), p.y());
            drawn << points;
            // A run of one point would draw no line, so only such runs show their point markers.
            QCOMPARE(series->pointsVisible(), points.size() == 1);
        }
        QCOMPARE(drawn, expected);
    }
    // The balance's lines: a refused case that has a balance is on them, a case without one
    // breaks them.
    for (const text::CheckQuantity q : sweep::plottedBalance) {
        const std::size_t k = static_cast<std::size_t>(q);
        QList<QStringList> expected{{}};
        for (const rows::CaseRow& row : rows) {
            // Under these curves a case stays on the line whenever it has a balance value, whether
            // or not it solved.
            if (row.checkValues[k])
                expected.back() << pointText(studies::variedValue(row, varied),
                                             row.checkValues[k]->value());
            else if (!expected.back().isEmpty())
                expected.append(QStringList());
        }
        if (expected.size() > 1 && expected.back().isEmpty())
            expected.removeLast();
        QList<QStringList> drawn;
        for (QLineSeries* series : seriesOf(utf8(std::string(text::checkFields[k].column)))) {
            QStringList points;
            for (const QPointF& p : series->points())
                points << pointText(p.x(), p.y());
            drawn << points;
            // The balance curves are dashed, which sets them apart from the solid result curves.
            QCOMPARE(series->pen().style(), Qt::DashLine);
        }
        QCOMPARE(drawn, expected);
    }
    // One legend entry for each curve, however many runs draw it, once the legend is laid out.
    QApplication::processEvents();
    QStringList legend;
    for (QLegendMarker* marker : chart()->legend()->markers())
        if (marker->isVisible())
            legend << marker->label();
    // There are seven visible labels, one for each curve, however many runs it was split into.
    QCOMPARE(legend, (QStringList{"Ts_out (°C)", "Q_total (W)", "Q_cond (W)", "Q_conv (W)",
                                  "Q_rad (W)", "Ts_balance (°C)", "Q_balance (W)"}));
}

void SweepComputeTest::lineUnderThePlotCountsFailuresByCause()
{
    QFETCH(QString, summary);
    computeFromData();
    QCOMPARE(sweep_->findChild<QLabel*>(QStringLiteral("failures"))->text(), summary);
}

void SweepComputeTest::tableListsTheRowsInTheBatchColumns()
{
    // Ambient is varied from -50 to 300 in three points, which steps by 175 to -50, 125 and 300,
    // the same values as the fields below.
    sweep_->findChild<QComboBox*>(QStringLiteral("varied"))
        ->setCurrentIndex(static_cast<int>(Varied::Ambient));
    sweep_->findChild<QLineEdit*>(QStringLiteral("from"))->setText(QStringLiteral("-50"));
    sweep_->findChild<QLineEdit*>(QStringLiteral("to"))->setText(QStringLiteral("300"));
    sweep_->findChild<QSpinBox*>(QStringLiteral("points"))->setValue(3);
    sweep_->setInputs(QString(), QStringLiteral("0.9"), QStringLiteral("310"));
    sweep_->sweep()->compute();
    settle();
    const QAbstractItemModel* table = sweep_->findChild<QTableView*>(QStringLiteral("table"))
                                          ->model();

    std::string header;
    rows::appendHeader(header, rows::Format::Csv);
    QStringList columns;
    for (int c = 0; c < table->columnCount(); ++c)
        columns << table->headerData(c, Qt::Horizontal).toString();
    // The header cells joined by commas, plus a newline, must equal the program's CSV header.
    QCOMPARE(columns.join(u',') + u'\n', utf8(header));

    const std::string fields[3][3] = {{"-50.0", "0.9", "310"},
                                      {"125.0", "0.9", "310"},
                                      {"300.0", "0.9", "310"}};
    QCOMPARE(table->rowCount(), 3);
    for (int r = 0; r < 3; ++r) {
        // Each case is solved again directly and laid out in the table's order: the inputs, the
        // result texts, passes (empty when unsolved), the balance texts, the notice and the error.
        const rows::CaseRow row = rows::solveRow(fields[r][0], fields[r][1], fields[r][2]);
        QStringList expected{utf8(row.ambient), utf8(row.emissivity), utf8(row.inside)};
        for (const std::string& t : row.texts)
            expected << utf8(t);
        expected << (row.solved ? QString::number(row.passes) : QString());
        for (const std::string& t : row.checkTexts)
            expected << utf8(t);
        expected << utf8(row.notice) << utf8(row.error);
        QStringList cells;
        for (int c = 0; c < table->columnCount(); ++c)
            cells << table->index(r, c).data().toString();
        QCOMPARE(cells, expected);
        // Of the three, only the middle case at 125 solves.
        QCOMPARE(row.solved, r == 1);
    }
}

void SweepComputeTest::boundsThatAreNotNumbersComputeNothing_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("line");
    QTest::newRow("from is a word")
        << "abc"
        << "1"
        << "From contains “a”: type a decimal number such as 25, 0.9 or 1e2.";
    QTest::newRow("to overflows") << "0"
                                  << "1e999"
                                  << "To must be a finite number, within about ±1.8e308.";
    QTest::newRow("to is empty")
        << "0"
        << ""
        << "To is not a number: type a decimal number such as 25, 0.9 or 1e2.";
}

void SweepComputeTest::boundsThatAreNotNumbersComputeNothing()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, line);
    sweep_->setInputs(QStringLiteral("25"), QString(), QStringLiteral("100"));
    sweep_->sweep()->compute();
    settle();
    // The first compute must leave rows, so that their absence afterwards shows the bad bound
    // cleared them.
    QVERIFY(!sweep_->sweep()->rows().empty());
    sweep_->findChild<QLineEdit*>(QStringLiteral("from"))->setText(from);
    sweep_->findChild<QLineEdit*>(QStringLiteral("to"))->setText(to);
    sweep_->sweep()->compute();
    settle();
    QCOMPARE(sweep_->findChild<QLabel*>(QStringLiteral("failures"))->text(), line);
    // No number outlives the inputs that made it: no rows, no points, nothing to export.
    QVERIFY(sweep_->sweep()->rows().empty());
    QCOMPARE(sweep_->findChild<QTableView*>(QStringLiteral("table"))->model()->rowCount(), 0);
    for (QAbstractSeries* s : chart()->series())
        QCOMPARE(static_cast<QLineSeries*>(s)->count(), 0);
    // All three exports must be disabled once the rows are gone.
    for (const char* name : {"exportCsv", "exportPng", "exportSvg"})
        QVERIFY(!sweep_->findChild<QPushButton*>(QLatin1String(name))->isEnabled());
}

void SweepComputeTest::mainWindowOpensTheSweepWithItsEntries()
{
    WindowFixture w;
    QWidget* window = &w.window();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QString typed[] = {QStringLiteral("30"), QStringLiteral("0.5"), QStringLiteral("90")};
    // The three typed values go to entries 1 to 3, and the sweep window must show them in the
    // fields of inputNames.
    for (int i = 0; i < 3; ++i)
        w.entry(i + 1)->setText(typed[i]);
    QAction* action = w.ui.sweep;
    QVERIFY(window->actions().contains(action));
    BoxAnswerer
        answerer; // a warning that the plugin did not load fails the test instead of waiting
    // The Ctrl+Shift+S shortcut, pressed in an entry, opens the sweep window.
    QTest::keyClick(w.entry(1), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    // The window comes from the plugin, which has its own copy of the class.
    auto* opened = window->findChild<QWidget*>(QStringLiteral("sweepWindow"));
    QVERIFY2(opened, qPrintable(answerer.shown));
    // The class is compared by name rather than by a cast, since the plugin's copy of the class is
    // a different one from any this binary holds.
    QCOMPARE(opened->metaObject()->className(), "sweep::SweepWindow");
    QVERIFY(opened->isVisible());
    QVERIFY(opened->isWindow());
    for (int i = 0; i < 3; ++i)
        QCOMPARE(opened->findChild<QLineEdit*>(QLatin1String(inputNames[i]))->text(), typed[i]);
    // The input that varies takes its values from the range, not from its field.
    QVERIFY(!opened->findChild<QLineEdit*>(QStringLiteral("emissivity"))->isEnabled());
    QTest::mouseClick(opened->findChild<QPushButton*>(QStringLiteral("compute")), Qt::LeftButton);
    auto* table = opened->findChild<QTableView*>(QStringLiteral("table"))->model();
    // This waits for fifty rows, the window's own point count, allowing up to 60 s.
    QTRY_COMPARE_WITH_TIMEOUT(table->rowCount(), 50, 60'000);
    auto* plotInputs = opened->findChild<QLabel*>(QStringLiteral("plotInputs"));
    QVERIFY(!plotInputs->isVisible());
    // Asked again, the same window comes back with the entries as they are now, and its
    // plot says it is for the entries as they were.
    w.entry(3)->setText(QStringLiteral("120"));
    action->trigger();
    // Triggering the action again reuses the one window instead of adding a second.
    QCOMPARE(window->findChildren<QWidget*>(QStringLiteral("sweepWindow")).size(), 1);
    QCOMPARE(opened->findChild<QLineEdit*>(QStringLiteral("inside"))->text(),
             QStringLiteral("120"));
    QVERIFY(plotInputs->isVisible());
    // The notice names the inside as 90, the value the plot was computed with, while the field now
    // shows 120.
    QCOMPARE(plotInputs->text(),
             QStringLiteral("The plot is for ambient 30, inside 90, emissivity from 0 to 1; press "
                            "Compute for the inputs as they stand."));
}

void SweepComputeTest::sweepWithoutItsPluginIsSaidAndTheWindowCarriesOn_data()
{
    QTest::addColumn<QString>("plugin");
    QTest::addColumn<QByteArray>(
        "content"); // written to `plugin` in a scratch directory, unless empty
    QTest::newRow("no file") << QString() << QByteArray();
    QTest::newRow("a file that is no library")
        << QStringLiteral("libwallheat_sweep.so") << QByteArray("not ELF\n");
    QTest::newRow("a Qt plugin of another kind")
        << QLibraryInfo::path(QLibraryInfo::PluginsPath)
               + QStringLiteral("/platforms/libqoffscreen.so")
        << QByteArray();
}

void SweepComputeTest::sweepWithoutItsPluginIsSaidAndTheWindowCarriesOn()
{
    QFETCH(QString, plugin);
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    QString path = plugin.isEmpty() ? dir.filePath(QStringLiteral("libwallheat_sweep.so")) : plugin;
    if (!content.isEmpty()) {
        // With content given, the plugin name is written as a file inside the scratch directory
        // and that file becomes the path.
        path = dir.filePath(plugin);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QWidget window;
    std::array<QLineEdit*, 3> entries{new QLineEdit(&window), new QLineEdit(&window),
                                      new QLineEdit(&window)};
    const app::StudyActions actions = app::installStudyActions(window, entries, {path});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The action is asked twice. Each time the warning must name the path, end with exactly one
    // period, create no window and leave the host window shown.
    for (int ask = 0; ask < 2; ++ask) {
        const QString said = warningOf(*actions.sweep);
        QVERIFY2(said.startsWith(QStringLiteral("The sweep window could not be loaded: ")),
                 qPrintable(said));
        QVERIFY2(said.contains(path), qPrintable(said));
        QVERIFY2(said.endsWith(u'.') && !said.endsWith(QStringLiteral("..")), qPrintable(said));
        QVERIFY(!window.findChild<QWidget*>(QStringLiteral("sweepWindow")));
        QVERIFY(window.isVisible());
    }
}

void SweepComputeTest::reportIsOfferedOnlyWithResultsOnScreen()
{
    WindowFixture w;
    QAction* action = w.ui.saveReport;
    QVERIFY(w.window().actions().contains(action));
    QVERIFY(!action->isEnabled());
    w.press("25", "0.9", "100");
    QVERIFY(action->isEnabled());
    // The report is of the entries that gave the results, whatever is typed after.
    w.entry(1)->setText(QStringLiteral("30"));
    // The action's data keeps the entries as they were at the press, so the later edit to the
    // first entry is not included.
    QCOMPARE(action->data().toStringList(), (QStringList{"25", "0.9", "100"}));
    // A case that gives no results disables the report again.
    w.press("0", "0.9", "100");
    QVERIFY(!action->isEnabled());
}

void SweepComputeTest::longComputeShowsProgressAndCancelKeepsThePlot()
{
    // A plot of eleven points, then 10,000 at inputs where many cases do not settle.
    sweep_->setInputs(QStringLiteral("250"), QString(), QStringLiteral("550"));
    auto* points = sweep_->findChild<QSpinBox*>(QStringLiteral("points"));
    points->setValue(11);
    sweep_->sweep()->compute();
    settle();
    const std::vector<rows::CaseRow> before = sweep_->sweep()->rows();
    const QStringList plotBefore = drawnPoints();
    QVERIFY(!plotBefore.isEmpty());

    points->setValue(studies::maxPoints);
    // The ticker counts 10 ms timeouts, which shows the event loop kept running while the cases
    // were solved.
    int ticks = 0;
    QTimer ticker;
    ticker.setInterval(10);
    QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    ticker.start();
    QTest::mouseClick(sweep_->findChild<QPushButton*>(QStringLiteral("compute")), Qt::LeftButton);
    QVERIFY(sweep_->sweep()->computing());
    auto* bar = sweep_->findChild<QProgressBar*>(QStringLiteral("progress"));
    auto* cancel = sweep_->findChild<QPushButton*>(QStringLiteral("cancel"));
    // Right after the click the bar is still hidden; it shows only once the compute has
    // progressed.
    QVERIFY(!bar->isVisible());
    // The event loop runs while the cases are solved: the ticker ticks, the bar fills.
    QTRY_VERIFY_WITH_TIMEOUT(bar->isVisible() && bar->value() > 0, 60'000);
    QVERIFY(sweep_->sweep()->computing());
    QVERIFY(ticks > 0);
    QCOMPARE(bar->maximum(), studies::maxPoints);
    QVERIFY2(bar->text().startsWith(QStringLiteral("Solved ")), qPrintable(bar->text()));
    QVERIFY(cancel->isVisible());

    QTest::mouseClick(cancel, Qt::LeftButton);
    QVERIFY(!sweep_->sweep()->computing());
    QVERIFY(!bar->isVisible());
    QVERIFY(!cancel->isVisible());
    const QString said = sweep_->findChild<QLabel*>(QStringLiteral("plotInputs"))->text();
    QVERIFY2(said.startsWith(QStringLiteral("Compute cancelled after ")), qPrintable(said));
    // It stopped between cases, well before the last.
    const int done = said.section(u' ', 3, 3).remove(u',').toInt();
    QVERIFY2(done > 0 && done < studies::maxPoints, qPrintable(said));
    QVERIFY2(said.endsWith(QStringLiteral(" of 10,000 points; the plot is still for ambient 250, "
                                          "inside 550, emissivity from 0 to 1.")),
             qPrintable(said));
    // The plot, the table and the rows stay as they were, and nothing of the cancelled
    // compute arrives later.
    QTest::qWait(200);
    QCOMPARE(sweep_->sweep()->rows().size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i)
        QCOMPARE(sweep_->sweep()->rows()[i].texts, before[i].texts);
    QCOMPARE(drawnPoints(), plotBefore);
    QCOMPARE(sweep_->findChild<QTableView*>(QStringLiteral("table"))->model()->rowCount(), 11);
}

void SweepComputeTest::computingAgainReplacesTheComputeThatRuns()
{
    sweep_->setInputs(QStringLiteral("250"), QString(), QStringLiteral("550"));
    auto* points = sweep_->findChild<QSpinBox*>(QStringLiteral("points"));
    points->setValue(studies::maxPoints);
    // The spy counts completed computes. It counts one after the replacing compute settles and
    // still one after 200 ms, so the replaced compute never reports.
    QSignalSpy computed(sweep_->sweep(), &sweep::SweepPanel::computed);
    sweep_->sweep()->compute();
    QVERIFY(sweep_->sweep()->computing());
    points->setValue(5);
    sweep_->sweep()->compute();
    settle();
    QCOMPARE(computed.count(), 1);
    QCOMPARE(sweep_->sweep()->rows().size(), std::size_t(5));
    QTest::qWait(200);
    QCOMPARE(computed.count(), 1);
    QCOMPARE(sweep_->sweep()->rows().size(), std::size_t(5));
    // The window is destroyed while it computes: it stops and joins its threads first.
    points->setValue(studies::maxPoints);
    sweep_->sweep()->compute();
    QVERIFY(sweep_->sweep()->computing());
}

void SweepComputeTest::plotSaysWhenItsInputsAreNotTheControls()
{
    sweep_->setInputs(QStringLiteral("25"), QString(), QStringLiteral("100"));
    sweep_->findChild<QSpinBox*>(QStringLiteral("points"))->setValue(11);
    sweep_->sweep()->compute();
    settle();
    auto* line = sweep_->findChild<QLabel*>(QStringLiteral("plotInputs"));
    auto* compute = sweep_->findChild<QPushButton*>(QStringLiteral("compute"));
    auto* pointLine = sweep_->findChild<QLabel*>(QStringLiteral("pointLine"));
    QVERIFY(!line->isVisible());
    QVERIFY(!compute->isDefault());
    const QString stale = QStringLiteral("The plot is for ambient 25, inside 100, emissivity from "
                                         "0 to 1; press Compute for the inputs as they stand.");
    // Each control that the plot depends on, changed and put back.
    const std::pair<const char*, const char*> changes[] = {{"from", "0.5"},
                                                           {"to", "0.8"},
                                                           {"ambient", "30"},
                                                           {"inside", "120"}};
    // Each control the plot depends on is changed, which must show the notice and make Compute the
    // default button. Then it is put back, which must undo both.
    for (const auto& [name, value] : changes) {
        auto* edit = sweep_->findChild<QLineEdit*>(QLatin1String(name));
        const QString was = edit->text();
        edit->setText(QLatin1String(value));
        QVERIFY2(line->isVisible(), name);
        QCOMPARE(line->text(), stale);
        QVERIFY2(compute->isDefault(), name);
        edit->setText(was);
        QVERIFY2(!line->isVisible(), name);
        QVERIFY2(!compute->isDefault(), name);
    }
    // The varied input's own field does not count; another varied input does.
    sweep_->findChild<QLineEdit*>(QStringLiteral("emissivity"))->setText(QStringLiteral("0.3"));
    QVERIFY(!line->isVisible());
    auto* varied = sweep_->findChild<QComboBox*>(QStringLiteral("varied"));
    varied->setCurrentIndex(static_cast<int>(Varied::Inside));
    QCOMPARE(line->text(), stale);
    varied->setCurrentIndex(static_cast<int>(Varied::Emissivity));
    QVERIFY(!line->isVisible());

    // The main window's entries arrive changed: the plot stays, said to be for the old ones,
    // and the exports are still of it and name it.
    QLineSeries* convection = seriesOf(text::Quantity::Q_conv).value(0);
    // The hover signal is emitted directly. The point 0.88 reads as emissivity 0.9, the nearest of
    // the eleven points spaced 0.1 apart.
    emit convection->hovered(QPointF(0.88, 194), true);
    QVERIFY(pointLine->text().startsWith(QStringLiteral("emissivity = 0.9: ")));
    // New entries from the main window leave the plot, its title, its rows and the suggested file
    // name all at ambient 25 until the next compute.
    sweep_->setInputs(QStringLiteral("30"), QStringLiteral("0.9"), QStringLiteral("100"));
    QCOMPARE(line->text(), stale);
    QCOMPARE(sweep_->sweep()->suggestedFileName(QStringLiteral("csv")),
             QStringLiteral("sweep-emissivity-0-1-ambient-25-inside-100.csv"));
    QCOMPARE(sweep_->sweep()->rows().front().ambient, std::string("25"));
    QCOMPARE(chart()->title(),
             QStringLiteral("Sweep: ambient 25, inside 100, emissivity from 0 to 1"));

    // Compute: the plot is for the controls again, and the last plot's readout is gone.
    sweep_->sweep()->compute();
    settle();
    QVERIFY(!line->isVisible());
    QVERIFY(!compute->isDefault());
    // After the compute, the readout returns to its prompt and the file name and rows follow
    // ambient 30.
    QCOMPARE(pointLine->text(),
             QStringLiteral("Rest the pointer on a line to see a point's values."));
    QCOMPARE(sweep_->sweep()->suggestedFileName(QStringLiteral("png")),
             QStringLiteral("sweep-emissivity-0-1-ambient-30-inside-100.png"));
    QCOMPARE(sweep_->sweep()->rows().front().ambient, std::string("30"));
}

QTEST_MAIN(SweepComputeTest)
#include "sweep_compute_test.moc"
