// The sweep under the balance answer: the wall's figures as fields and as the varied input,
// the curves, readout, table and export of the balance's rows, and the figures refused.
#include "sweep_fixture.h"

#include "rows/balance_row.h"
#include "text/figures.h"

#include <QToolButton>

// SweepFixture supplies the sweep window and its helpers. init opens a fresh window before each
// slot and cleanup closes it, so no slot sees another's inputs or rows.
class SweepBalanceTest : public QObject, public SweepFixture {
    Q_OBJECT

private slots:
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }

    void insideAtAnInsulatedWall();
    void theInsulationStudyExportsTheProgramsRows();
    void badFiguresAreRefusedWithTheirSentence_data();
    void badFiguresAreRefusedWithTheirSentence();
    void theIterationAnswersTheClassicWallAlone();
    void anyFigureIsAVariedInput();

private:
    // The wall's figure fields are named "wall_" plus the column, so "R" finds "wall_R". If no
    // such field exists, findChild returns null.
    QLineEdit* figureField(const char* column) const
    {
        return sweep_->findChild<QLineEdit*>(QStringLiteral("wall_") + QLatin1String(column));
    }
    // Chooses the answer and the varied choice (an input, then the figures in order), types
    // the range and computes with `points` points.
    void computeAt(int answer, int varied, const QString& from, const QString& to, int points)
    {
        // In the answer box, 0 is the classic iteration and 1 is the balance. In the varied box, 0
        // to 2 are ambient, emissivity and inside, and the figures follow from 3.
        sweep_->findChild<QComboBox*>(QStringLiteral("answer"))->setCurrentIndex(answer);
        sweep_->findChild<QComboBox*>(QStringLiteral("varied"))->setCurrentIndex(varied);
        sweep_->findChild<QLineEdit*>(QStringLiteral("from"))->setText(from);
        sweep_->findChild<QLineEdit*>(QStringLiteral("to"))->setText(to);
        sweep_->findChild<QSpinBox*>(QStringLiteral("points"))->setValue(points);
        // The button is clicked rather than compute() being called, so the same path as a user's
        // press is taken; settle then lets the result arrive before anything is read.
        QTest::mouseClick(sweep_->findChild<QPushButton*>(QStringLiteral("compute")),
                          Qt::LeftButton);
        settle();
    }
    QString failures() const
    {
        return sweep_->findChild<QLabel*>(QStringLiteral("failures"))->text();
    }
    // The column is found by its header text. A missing column returns a sentence instead of
    // failing, which lets a check prove that a column is absent.
    QString cell(int row, const char* column) const
    {
        const auto* table = sweep_->findChild<QTableView*>(QStringLiteral("table"))->model();
        for (int c = 0; c < table->columnCount(); ++c)
            if (table->headerData(c, Qt::Horizontal).toString() == QLatin1String(column))
                return table->index(row, c).data().toString();
        return QStringLiteral("(no column %1)").arg(QLatin1String(column));
    }
    QByteArray balanceBatch(const QStringList& arguments, const QByteArray& input)
    {
        // The program runs as a child process. Closing its input lets it see the end of what it
        // reads, and the wait allows up to 60 s.
        QProcess batch;
        batch.start(program(), arguments);
        // QVERIFY returns from the function it is in, and this one returns a QByteArray, so each
        // check is wrapped in a void lambda. A failure is recorded and this function carries on.
        [&] { QVERIFY(batch.waitForStarted()); }();
        batch.write(input);
        batch.closeWriteChannel();
        [&] { QVERIFY(batch.waitForFinished(60'000)); }();
        return batch.readAllStandardOutput();
    }
};

void SweepBalanceTest::insideAtAnInsulatedWall()
{
    // 25 °C, 0.9 and R 0.5, the inside up to 100: the balance closes at 38.63 °C, 122.74 W.
    sweep_->setInputs(QStringLiteral("25"), QStringLiteral("0.9"), QString());
    auto* toggle = sweep_->findChild<QToolButton*>(QStringLiteral("wallAndAir"));
    // The wall's figure fields stay hidden until the wallAndAir toggle is clicked.
    QVERIFY(!figureField("R")->isVisible());
    toggle->click();
    QVERIFY(figureField("R")->isVisible());
    figureField("R")->setText(QStringLiteral("0.5"));
    // This chooses the balance answer and varies the inside over four points from 25 to 100: 25,
    // 50, 75 and 100. Row 3 is therefore the point at 100.
    computeAt(1, 2, QStringLiteral("25"), QStringLiteral("100"), 4);
    QCOMPARE(sweep_->sweep()->answer(), studies::Answer::Balance);
    const auto& rows = sweep_->sweep()->balanceRows();
    QCOMPARE(rows.size(), std::size_t(4));
    // The balance's rows are kept apart from the iteration's, which stay empty under this answer.
    QVERIFY(sweep_->sweep()->rows().empty());

    // The table: the balance's columns, the last row the check's.
    QCOMPARE(cell(3, "inside"), QStringLiteral("100.0"));
    QCOMPARE(cell(3, "Ts_out"), QStringLiteral("38.63"));
    QCOMPARE(cell(3, "Q_total"), QStringLiteral("122.74"));
    QCOMPARE(cell(3, "Q_cond"), QStringLiteral("0.41"));
    QCOMPARE(cell(3, "Q_conv"), QStringLiteral("43.51"));
    QCOMPARE(cell(3, "Q_rad"), QStringLiteral("78.82"));
    QVERIFY(cell(3, "regime") == QLatin1String("turbulent")
            || cell(3, "regime") == QLatin1String("laminar"));
    // The balance's table has no passes column, so cell returns its sentence for the missing
    // column.
    QCOMPARE(cell(3, "passes"), QStringLiteral("(no column passes)"));

    // The readout of that point, and the solid curves drawn through it; no second answer.
    const QString line = sweep_->sweep()->describe(rows.back());
    QVERIFY2(line.startsWith(
                 QStringLiteral("inside = 100.0: Ts_out = 38.63 °C, Q_total = 122.74 W, "
                                "Q_cond = 0.41 W, Q_conv = 43.51 W, Q_rad = 78.82 W")),
             qPrintable(line));
    // This reads the last point of the last run of each curve.
    QCOMPARE(seriesOf(text::Quantity::Ts_out).back()->points().back(), QPointF(100, 38.63));
    QCOMPARE(seriesOf(text::Quantity::Q_total).back()->points().back(), QPointF(100, 122.74));
    // No Ts_balance curve is drawn when the balance itself is the answer.
    QVERIFY(seriesOf(QStringLiteral("Ts_balance")).isEmpty());
    for (QAbstractSeries* s : chart()->series())
        QCOMPARE(static_cast<QLineSeries*>(s)->pen().style(), Qt::SolidLine);
    // The notices say which answer is drawn.
    QCOMPARE(chart()->title(), QStringLiteral("Sweep where the balance closes: ambient 25, "
                                              "emissivity 0.9, R 0.5, inside from 25 to 100"));
    QCOMPARE(failures(), QStringLiteral("All 4 points have an answer where the balance closes."));

    // The row is the command line's own for that case.
    const QByteArray solved = balanceBatch({QStringLiteral("--solve"), QStringLiteral("25"),
                                            QStringLiteral("0.9"), QStringLiteral("100.0"),
                                            QStringLiteral("--answer"), QStringLiteral("balance"),
                                            QStringLiteral("--wall"), QStringLiteral("R=0.5")},
                                           {});
    std::string row;
    rows::appendBalanceRow(row, rows.back(), rows::Format::Csv);
    // The program's first output line is its header, so value(1) is the data row. split drops the
    // newline the row ends with, so it is added back.
    QCOMPARE(solved.split('\n').value(1) + '\n', QByteArray::fromStdString(row));

    // The report and the exports are the balance's rows and plot.
    QVERIFY(sweep_->findChild<QPushButton*>(QStringLiteral("saveReport"))->isEnabled());
    QVERIFY(sweep_->findChild<QPushButton*>(QStringLiteral("exportCsv"))->isEnabled());

    // A figure edited, or the other answer chosen, leaves the plot for the wall it was of.
    auto* staleLine = sweep_->findChild<QLabel*>(QStringLiteral("plotInputs"));
    QVERIFY(staleLine->isHidden());
    const QString stale = QStringLiteral(
        "The plot is for ambient 25, emissivity 0.9, R 0.5, inside "
        "from 25 to 100; press Compute for the inputs as they "
        "stand.");
    // Changing R shows the notice. Putting the old value back hides it again, so the notice
    // compares values, not edits.
    figureField("R")->setText(QStringLiteral("0.6"));
    QCOMPARE(staleLine->text(), stale);
    QVERIFY(!staleLine->isHidden());
    figureField("R")->setText(QStringLiteral("0.5"));
    QVERIFY(staleLine->isHidden());
    // Choosing the iteration instead shows the same notice, because the plot is still of the
    // balance.
    sweep_->findChild<QComboBox*>(QStringLiteral("answer"))->setCurrentIndex(0);
    QCOMPARE(staleLine->text(), stale);
}

void SweepBalanceTest::theInsulationStudyExportsTheProgramsRows()
{
    // R from 0.1 to 5 in 50 points, through 0.5 at the fifth.
    sweep_->setInputs(QStringLiteral("25"), QStringLiteral("0.9"), QStringLiteral("100"));
    // Varied choice 3 is R, the first figure. Fifty points from 0.1 to 5 step by 4.9 / 49 = 0.1,
    // so index 4 is 0.5 and matches the earlier case's 38.63 °C and 122.74 W.
    computeAt(1, 3, QStringLiteral("0.1"), QStringLiteral("5"), 50);
    const auto& rows = sweep_->sweep()->balanceRows();
    QCOMPARE(rows.size(), std::size_t(50));
    QCOMPARE(cell(0, "R"), QStringLiteral("0.1"));
    QCOMPARE(cell(0, "Ts_out"), QStringLiteral("60.97"));
    QCOMPARE(cell(0, "Q_total"), QStringLiteral("390.29"));
    QCOMPARE(cell(4, "R"), QStringLiteral("0.5"));
    QCOMPARE(cell(4, "Ts_out"), QStringLiteral("38.63"));
    QCOMPARE(cell(4, "Q_total"), QStringLiteral("122.74"));
    QCOMPARE(chart()->axes(Qt::Horizontal).front()->titleText(),
             QStringLiteral("R: the wall's thermal resistance (m²·K/W)"));
    QCOMPARE(sweep_->sweep()->suggestedFileName(QStringLiteral("csv")),
             QStringLiteral("sweep-balance-R-0.1-5-ambient-25-emissivity-0.9-inside-100.csv"));

    // The export is what `--answer balance` writes for the same cases, R as a column.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rows.csv"));
    QVERIFY(sweep_->sweep()->writeCsv(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The batch input gives R as a fourth column, taken from each row's first figure text. The
    // file must then equal the program's output byte for byte.
    QByteArray input = "ambient,emissivity,inside,R\n";
    for (const rows::BalanceRow& row : rows)
        input += "25,0.9,100," + QByteArray::fromStdString(row.figures[0]) + '\n';
    QCOMPARE(file.readAll(), balanceBatch({QStringLiteral("--batch"), QStringLiteral("-"),
                                           QStringLiteral("--answer"), QStringLiteral("balance")},
                                          input));
}

void SweepBalanceTest::badFiguresAreRefusedWithTheirSentence_data()
{
    // Each case gives the figure's column, the text typed into it and the sentence expected under
    // the plot.
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("sentence");
    QTest::newRow("no resistance") << "R"
                                   << "0"
                                   << "The wall's thermal resistance R must be above 0 m²·K/W.";
    QTest::newRow("a negative height") << "L"
                                       << "-1"
                                       << "The wall's height L must be above 0 m.";
    QTest::newRow("no viscosity") << "nu"
                                  << "0"
                                  << "The air's kinematic viscosity nu must be above 0 m²/s.";
    QTest::newRow("no area") << "area"
                             << "-2"
                             << "The wall's surface area must be above 0 m².";
    QTest::newRow("surroundings at 0 K")
        << "T_surr"
        << "-273"
        << "The temperature of the surroundings it radiates to T_surr lies at or below 0 K: give "
           "a temperature above it.";
    QTest::newRow("a text that is no number")
        << "R"
        << "3,5"
        << "The wall's thermal resistance R contains “,” (a comma): use a point for decimals.";
    QTest::newRow("a unit typed in")
        << "L"
        << "2.7m"
        << "The wall's height L contains “m”: type a decimal number such as 25, 0.9 or 1e2.";
}

void SweepBalanceTest::badFiguresAreRefusedWithTheirSentence()
{
    QFETCH(QString, column);
    QFETCH(QString, typed);
    QFETCH(QString, sentence);
    // The emissivity is left empty because it is the varied input in the computes below.
    sweep_->setInputs(QStringLiteral("25"), QString(), QStringLiteral("100"));
    computeAt(1, 1, QStringLiteral("0"), QStringLiteral("1"), 5);
    // The good compute first leaves five rows, so the empty rows afterwards show that the refusal
    // removed them.
    QCOMPARE(sweep_->sweep()->balanceRows().size(), std::size_t(5));
    // Where the other inputs' errors are shown; no number outlives the figures that made it.
    figureField(column.toLatin1().constData())->setText(typed);
    computeAt(1, 1, QStringLiteral("0"), QStringLiteral("1"), 5);
    QCOMPARE(failures(), sentence);
    QVERIFY(sweep_->sweep()->balanceRows().empty());
    QVERIFY(!sweep_->findChild<QPushButton*>(QStringLiteral("exportCsv"))->isEnabled());
}

void SweepBalanceTest::theIterationAnswersTheClassicWallAlone()
{
    const QString refused = QStringLiteral(
        "The classic iteration answers the classic wall alone: choose the answer where the "
        "balance closes to vary a figure of the wall or to give other figures.");
    sweep_->setInputs(QStringLiteral("25"), QString(), QStringLiteral("100"));
    figureField("R")->setText(QStringLiteral("0.5"));
    // The iteration answer with R at 0.5 is refused outright, and it leaves no rows.
    computeAt(0, 1, QStringLiteral("0"), QStringLiteral("1"), 5);
    QCOMPARE(failures(), refused);
    QVERIFY(sweep_->sweep()->rows().empty());
    // Varying R itself under the iteration is refused too, even with R at 0.1, the value the last
    // compute accepts.
    figureField("R")->setText(QStringLiteral("0.1"));
    computeAt(0, 3, QStringLiteral("0.1"), QStringLiteral("5"), 5);
    QCOMPARE(failures(), refused);
    // The classic figures as typed are the classic wall: the iteration's rows and their line.
    computeAt(0, 1, QStringLiteral("0"), QStringLiteral("1"), 5);
    QCOMPARE(sweep_->sweep()->rows().size(), std::size_t(5));
    QCOMPARE(failures(), QStringLiteral("All 5 points have an answer."));
}

void SweepBalanceTest::anyFigureIsAVariedInput()
{
    // Each figure of the wall is a choice of the varied input, its field then disabled; its
    // own values are each point's, a refused one a gap that says why.
    auto* varied = sweep_->findChild<QComboBox*>(QStringLiteral("varied"));
    // The varied box holds the three inputs followed by one choice for each figure field.
    QCOMPARE(varied->count(), 3 + static_cast<int>(text::figureFields.size()));
    for (std::size_t i = 0; i < text::figureFields.size(); ++i) {
        // Choosing figure i must disable its field alone and leave every other figure enabled.
        varied->setCurrentIndex(3 + static_cast<int>(i));
        for (const text::FigureField& field : text::figureFields)
            QCOMPARE(figureField(std::string(field.column).c_str())->isEnabled(),
                     field.column != text::figureFields[i].column);
    }
    sweep_->setInputs(QStringLiteral("25"), QStringLiteral("0.9"), QStringLiteral("100"));
    // R from -1 to 1 in five points gives -1, -0.5, 0, 0.5 and 1. The first three are not above 0
    // and are refused, which leaves one run of two points.
    computeAt(1, 3, QStringLiteral("-1"), QStringLiteral("1"), 5);
    QCOMPARE(failures(), QStringLiteral("3 of 5 points have no answer where the balance closes: 3 "
                                        "× The wall's thermal resistance R must be above 0 "
                                        "m²·K/W."));
    QCOMPARE(seriesOf(text::Quantity::Ts_out).size(), 1);
    QCOMPARE(seriesOf(text::Quantity::Ts_out).front()->points().size(), 2);
}

QTEST_MAIN(SweepBalanceTest)
#include "sweep_balance_test.moc"
