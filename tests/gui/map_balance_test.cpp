/*
 * Drives a standalone MapPanel with the answer where the balance closes. It covers wall figures
 * such as R as map axes, the failure readout, hatching of refused cells, the CSV export and
 * keyboard access. init builds a fresh 900 × 700 panel for each slot, and computeMap sets both
 * axes with their ranges and waits for the grid. insulationStudyReadsTheBalance also runs the
 * program as a separate process with --batch - --answer balance. It feeds the same cases on
 * standard input and requires the export to match that output byte for byte.
 */
#include "window_fixture.h"

#include "studies/grid.h"
#include "sweep/map_panel.h"
#include "sweep/map_view.h"
#include "text/map_lines.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>
#include <vector>

// The map at the balance: any figure as an axis, the balance's readout, causes and rows.
class MapBalanceTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void insulationStudyReadsTheBalance();
    void refusedCellsAreNamedByTheBalancesCauses();
    void mapThatCannotBeSolvedSaysWhy_data();
    void mapThatCannotBeSolvedSaysWhy();
    void answerAndFiguresByKeys();
    void aFigureOnBothAxesIsNeverChosen();

private:
    // Reaches the panel's controls by object name, as every slot here does.
    template <typename T>
    T* child(const char* name) const
    {
        return map_->findChild<T*>(QLatin1String(name));
    }
    // The axes as items of their boxes (0 to 2 the inputs, 3 and on the figures), and computes.
    void computeMap(int acrossItem, const char* acrossFrom, const char* acrossTo, int columns,
                    int upItem, const char* upFrom, const char* upTo, int rows)
    {
        // The axes are chosen before the ranges are typed. Choosing an axis fills its range fields
        // with defaults, as aFigureOnBothAxesIsNeverChosen shows, and those would overwrite typed
        // text.
        child<QComboBox>("mapAcross")->setCurrentIndex(acrossItem);
        child<QComboBox>("mapUp")->setCurrentIndex(upItem);
        child<QLineEdit>("mapAcrossFrom")->setText(QLatin1String(acrossFrom));
        child<QLineEdit>("mapAcrossTo")->setText(QLatin1String(acrossTo));
        child<QLineEdit>("mapUpFrom")->setText(QLatin1String(upFrom));
        child<QLineEdit>("mapUpTo")->setText(QLatin1String(upTo));
        child<QSpinBox>("mapAcrossSteps")->setValue(columns);
        child<QSpinBox>("mapUpSteps")->setValue(rows);
        QTest::mouseClick(child<QPushButton>("mapCompute"), Qt::LeftButton);
        // Waits up to 120 s for computing() to turn false.
        QTRY_VERIFY_WITH_TIMEOUT(!map_->computing(), 120'000);
    }
    QString failures() const { return child<QLabel>("mapFailures")->text(); }
    QByteArray balanceBatch(const QByteArray& input)
    {
        QProcess batch;
        batch.start(QStringLiteral(WALLHEAT_PROGRAM),
                    {QStringLiteral("--batch"), QStringLiteral("-"), QStringLiteral("--answer"),
                     QStringLiteral("balance")});
        // QVERIFY returns from the function it is in. Inside a lambda it can fail the test while
        // balanceBatch still returns a QByteArray.
        [&] { QVERIFY(batch.waitForStarted()); }();
        // The cases go in on standard input, named "-" in the arguments. Closing the channel ends
        // that input so the program can finish.
        batch.write(input);
        batch.closeWriteChannel();
        [&] { QVERIFY(batch.waitForFinished(60'000)); }();
        return batch.readAllStandardOutput();
    }

    std::unique_ptr<sweep::MapPanel> map_;
};

void MapBalanceTest::init()
{
    map_ = std::make_unique<sweep::MapPanel>();
    map_->resize(900, 700);
    map_->show();
    QVERIFY(QTest::qWaitForWindowExposed(map_.get()));
}

void MapBalanceTest::cleanup()
{
    map_.reset();
}

void MapBalanceTest::insulationStudyReadsTheBalance()
{
    // R from 0.1 to 5 across, the inside from 0 to 100 up, at 25 °C and 0.9.
    map_->setInputs(QStringLiteral("25"), QStringLiteral("0.9"), QString());
    // Item 1 of the answer box is the balance; item 0 is the classic iteration, as
    // mapThatCannotBeSolvedSaysWhy's rows show.
    child<QComboBox>("mapAnswer")->setCurrentIndex(1);
    // R (item 3) across in 50 columns and the inside (item 2) up in 11 rows make 550 cells.
    computeMap(3, "0.1", "5", 50, 2, "0", "100", 11);
    // With ambient and emissivity both fixed, two fixed fields show, filled from setInputs.
    QCOMPARE(child<QLineEdit>("mapFixed")->text(), QStringLiteral("25"));
    QCOMPARE(child<QLineEdit>("mapFixed2")->text(), QStringLiteral("0.9"));
    const studies::Grid& grid = map_->grid();
    QCOMPARE(static_cast<int>(grid.cells.size()), 550);
    QCOMPARE(failures(), QStringLiteral("All 550 cases have an answer where the balance closes."));

    // R 0.5 at 100 °C inside: where the balance closes, not where the iteration stops.
    const QString line = map_->describe(10 * 50 + 4);
    QVERIFY2(line.startsWith(QStringLiteral("ambient = 25, emissivity = 0.9, inside = 100.0, R = "
                                            "0.5: Ts_out = 38.63 °C, Q_total = 122.74 W, "
                                            "Q_cond = 0.41 W, Q_conv = 43.51 W, Q_rad = 78.82 W")),
             qPrintable(line));
    QVERIFY2(line.contains(QStringLiteral("Ra = ")), qPrintable(line));
    // Ra is shown, while a pass count, which belongs to the iteration, is not.
    QVERIFY2(!line.contains(QStringLiteral("passes")), qPrintable(line));
    QCOMPARE(map_->suggestedFileName(QStringLiteral("csv")),
             QStringLiteral("map-balance-Ts_out-R-0.1-5-inside-0-100.csv"));
    // No cell was refused, so the legend lists no balance causes.
    QVERIFY(map_->view()->legendBalanceCauses().empty());

    // The balance has no passes to show: the choice is off, and a map showing them shows Ts_out.
    auto* show = child<QComboBox>("mapFigure");
    const auto* items = qobject_cast<const QStandardItemModel*>(show->model());
    QVERIFY(!items->item(studies::passesFigure)->isEnabled());
    show->setCurrentIndex(studies::passesFigure);
    // setCurrentIndex ignores an item's disabled flag, so the panel itself must move the choice
    // back to item 0.
    QCOMPARE(show->currentIndex(), 0);

    // The export is what `--answer balance` writes for the same cases, R as a column.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("map.csv"));
    QVERIFY(map_->writeCsv(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Rows follow the cell order, each up value with every across value in turn. The grid's own
    // texts are reused so the numbers are written as the panel wrote them.
    QByteArray input = "ambient,emissivity,inside,R\n";
    for (const std::string& inside : grid.upTexts)
        for (const std::string& R : grid.acrossTexts)
            input += "25,0.9," + QByteArray::fromStdString(inside) + ','
                     + QByteArray::fromStdString(R) + '\n';
    QCOMPARE(file.readAll(), balanceBatch(input));
}

void MapBalanceTest::refusedCellsAreNamedByTheBalancesCauses()
{
    // R -1, 0 and 1 across, the air at -300 and 25 °C up: R not above 0, the air below 0 K.
    map_->setInputs(QString(), QStringLiteral("0.9"), QStringLiteral("100"));
    child<QComboBox>("mapAnswer")->setCurrentIndex(1);
    // Six cells: R −1, 0 and 1 across, the air at −300 and 25 up. Four have R not above 0, and
    // cell 0 has both causes but counts under the figure. The −300 cell at R = 1 is below 0 K,
    // which leaves cell 5 (R = 1, air 25) as the one answer.
    computeMap(3, "-1", "1", 3, 0, "-300", "25", 2);
    QCOMPARE(failures(),
             QStringLiteral("5 of 6 cases have no answer where the balance closes: 4 a figure "
                            "makes no sense, 1 at or below 0 K"));
    QCOMPARE(map_->view()->legendBalanceCauses(),
             (std::vector<text::BalanceCause>{text::BalanceCause::FigureRefused,
                                              text::BalanceCause::BelowZeroK}));
    // Only balance causes fill the legend; the iteration's list stays empty.
    QVERIFY(map_->view()->legendCauses().empty());
    QCOMPARE(map_->describe(0),
             QStringLiteral("ambient = -300.0, emissivity = 0.9, inside = 100, R = -1.0: The "
                            "wall's thermal resistance R must be above 0 m²·K/W."));
    QVERIFY(map_->describe(5).contains(QStringLiteral("Ts_out = ")));
    // A refused cell is hatched: the picture there is no colour of the scale.
    const QImage picture = map_->view()->grab().toImage();
    // Samples the centre of cell 0's rectangle in the view's own grab.
    const QColor at = picture.pixelColor(map_->view()->cellRect(0).center().toPoint());
    QVERIFY(at.red() == at.green() && at.green() == at.blue());
}

void MapBalanceTest::mapThatCannotBeSolvedSaysWhy_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("sentence");
    const QString classicOnly = QStringLiteral(
        "The classic iteration answers the classic wall alone: choose the answer where the "
        "balance closes to vary a figure of the wall or to give other figures.");
    // The classic answer with R across is refused before any cell is computed.
    QTest::newRow("a figure across as SOLVE finds it")
        << 0 << QString() << QString() << classicOnly;
    // The other rows use the balance with one bad wall field, and each sentence names the field
    // and its bound.
    QTest::newRow("no height") << 1 << "mapWall_L"
                               << "-1"
                               << "The wall's height L must be above 0 m.";
    QTest::newRow("no area") << 1 << "mapWall_area"
                             << "0"
                             << "The wall's surface area must be above 0 m².";
    QTest::newRow("surroundings below 0 K")
        << 1 << "mapWall_T_surr"
        << "-300"
        << "The temperature of the surroundings it radiates to T_surr lies at or below 0 K: give "
           "a temperature above it.";
}

void MapBalanceTest::mapThatCannotBeSolvedSaysWhy()
{
    QFETCH(int, answer);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, sentence);
    map_->setInputs(QStringLiteral("25"), QStringLiteral("0.9"), QStringLiteral("100"));
    child<QComboBox>("mapAnswer")->setCurrentIndex(answer);
    // The first row names no field and types nothing.
    if (!field.isEmpty())
        map_->findChild<QLineEdit*>(field)->setText(typed);
    computeMap(3, "0.1", "5", 5, 2, "0", "100", 5);
    QCOMPARE(failures(), sentence);
    // A refused map holds no cells at all.
    QVERIFY(map_->grid().cells.empty());
}

void MapBalanceTest::answerAndFiguresByKeys()
{
    auto* answer = child<QComboBox>("mapAnswer");
    auto* toggle = child<QToolButton>("mapWallAndAir");
    QCOMPARE(answer->accessibleName(), QStringLiteral("Answer"));
    QCOMPARE(toggle->accessibleName(), QStringLiteral("Wall and air"));
    // Alt+S focuses the answer box. The wall fields start hidden until Alt+D shows them, and Tab
    // from the toggle enters R first.
    QTest::keyClick(map_.get(), Qt::Key_S, Qt::AltModifier);
    QTRY_VERIFY(answer->hasFocus());
    QVERIFY(!child<QLineEdit>("mapWall_R")->isVisible());
    QTest::keyClick(map_.get(), Qt::Key_D, Qt::AltModifier);
    QTRY_VERIFY(child<QLineEdit>("mapWall_R")->isVisible());
    toggle->setFocus();
    QTest::keyClick(toggle, Qt::Key_Tab);
    QTRY_VERIFY(child<QLineEdit>("mapWall_R")->hasFocus());
    QCOMPARE(child<QLineEdit>("mapWall_R")->accessibleName(),
             QStringLiteral("R: the wall's thermal resistance (m²·K/W)"));
}

void MapBalanceTest::aFigureOnBothAxesIsNeverChosen()
{
    map_->setInputs(QStringLiteral("25"), QStringLiteral("0.9"), QStringLiteral("100"));
    auto* across = child<QComboBox>("mapAcross");
    auto* up = child<QComboBox>("mapUp");
    across->setCurrentIndex(3); // R across, the inside up: ambient and emissivity fixed
    QCOMPARE(child<QLineEdit>("mapAcrossFrom")->text(), QStringLiteral("0.1"));
    QCOMPARE(child<QLineEdit>("mapAcrossTo")->text(), QStringLiteral("5"));
    QCOMPARE(child<QLineEdit>("mapFixed")->text(), QStringLiteral("25"));
    QVERIFY(child<QLineEdit>("mapFixed2")->isVisible());
    QCOMPARE(child<QLineEdit>("mapFixed2")->text(), QStringLiteral("0.9"));
    // The figure on an axis has its own field disabled.
    QVERIFY(!child<QLineEdit>("mapWall_R")->isEnabled());
    up->setCurrentIndex(3); // R up: across takes the inside, which up had
    QCOMPARE(across->currentIndex(), 2);
    // With the inside now across, its range is refilled, starting at 50.
    QCOMPARE(child<QLineEdit>("mapAcrossFrom")->text(), QStringLiteral("50"));
    up->setCurrentIndex(4); // L up, the inside across: R is a field again
    QVERIFY(child<QLineEdit>("mapWall_R")->isEnabled());
    QVERIFY(!child<QLineEdit>("mapWall_L")->isEnabled());
    across->setCurrentIndex(0); // both inputs again: one fixed field, as ever
    up->setCurrentIndex(2);
    // With both axes on inputs only the emissivity stays fixed, so one field shows with 0.9.
    QVERIFY(!child<QLineEdit>("mapFixed2")->isVisible());
    QCOMPARE(child<QLineEdit>("mapFixed")->text(), QStringLiteral("0.9"));
}

QTEST_MAIN(MapBalanceTest)
#include "map_balance_test.moc"
