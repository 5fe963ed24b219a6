#include "window_fixture.h"

#include <QAccessible>
#include <QImage>
#include <QtTest>

#include <memory>

namespace {

// The notices as the window words them, written out so that a changed word shows.
const QString offBalance25 = QString::fromUtf8(
    "The iteration stopped after 1 pass at 74.91 °C, where the wall conducts 250.9 W and the "
    "surface gives off 500.81 W; the wall's energy balance closes at 60.97 °C with 390.29 W.");
const QString edited25 = QString::fromUtf8(
    "The entries have changed since the last SOLVE: these results are for its entries (Ambient "
    "Temprature, T∞ (°C) = 25; Emissivity of the wall, ϵ = 0.9; Ts_in(°C) = 100). Press SOLVE "
    "for the entries as they stand.");

// The free band right of the input panel's captions, between the entries and the columns.
const QRect band(700, 360, 580, 140);

// The case with every notice that can apply at once, and the longest of them; what the line
// says of it once the ambient entry is edited.
const QStringList everyNotice{"774.03", "-0.030737698857791585", "151.08"};
const QString everyNoticeEdited = QString::fromUtf8(
    "The entries have changed since the last SOLVE: these results are for its entries (Ambient "
    "Temprature, T∞ (°C) = 774.03; Emissivity of the wall, ϵ = -0.030737698857791585; "
    "Ts_in(°C) = 151.08). Press SOLVE for the entries as they stand. The iteration stopped "
    "after 9 passes at 138.82 °C, where the wall conducts 122.6 W and the surface gives off "
    "2072.29 W; the wall's energy balance closes at 309.53 °C with -1584.49 W. The inside is "
    "colder than the air: heat flows into the wall, 1584.49 W at the balance, and the flows "
    "shown count outward heat only. The emissivity -0.030737698857791585 lies outside 0 to 1: "
    "no real surface has it. The surface lies 12.26 K below the inside, outside the range from "
    "the air to the inside, within the iteration's tolerance.");

} // namespace

class NoticeLineTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void eachCaseSaysItsNotices_data();
    void eachCaseSaysItsNotices();
    void failedSolveTakesTheLineAway();
    void editedEntriesSayWhoseResultsTheyAre_data();
    void editedEntriesSayWhoseResultsTheyAre();
    void lineKeepsToTheBand_data();
    void lineKeepsToTheBand();
    void whatHasNoRoomIsCutButReadable();
    void lineTakesItsMarginOnEverySide_data();
    void lineTakesItsMarginOnEverySide();

private:
    QLineEdit* entry(int n) const { return w_->entry(n); }
    QLabel* noticeLine() const { return w_->noticeLine(); }
    QLabel* statusLine() const { return w_->statusLine(); }

    // Types each text over what its entry holds, as a user does, and clicks SOLVE.
    void typeAndSolve(const QStringList& texts)
    {
        for (int n = 1; n <= 3; ++n) {
            entry(n)->selectAll();
            QTest::keyClicks(entry(n), texts[n - 1]);
        }
        QTest::mouseClick(w_->ui.solve, Qt::LeftButton);
    }

    // The line lies in the band and covers no other widget of the window.
    void checkPlace(const QLabel& line) const
    {
        const QRect box = line.geometry();
        QVERIFY2(band.contains(box), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                    .arg(box.x())
                                                    .arg(box.y())
                                                    .arg(box.width())
                                                    .arg(box.height())));
        for (const QWidget* w : w_->window().findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w != &line && w->isVisible())
                QVERIFY2(!w->geometry().intersects(box),
                         qPrintable(w->objectName() + u' '
                                    + QString::fromLatin1(w->metaObject()->className())));
    }

    std::unique_ptr<WindowFixture> w_;
};

void NoticeLineTest::init()
{
    w_ = std::make_unique<WindowFixture>();
    QVERIFY(QTest::qWaitForWindowExposed(&w_->window()));
    // The scaled run is at the scale it is registered with.
    const double scale = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                             ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
                             : 1.0;
    QCOMPARE(w_->window().devicePixelRatio(), scale);
}

void NoticeLineTest::cleanup()
{
    w_.reset();
}

void NoticeLineTest::eachCaseSaysItsNotices_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("notices"); // empty: no line
    QTest::newRow("one pass, far from the balance")
        << QStringList{"25", "0.9", "100"} << offBalance25;
    // Shown 31.11 °C against 31.19 °C: within 0.5 K of the balance.
    QTest::newRow("close to the balance") << QStringList{"20", "0.8", "40"} << QString();
    QTest::newRow("inside colder than the air")
        << QStringList{"25", "0.9", "20"}
        << QString::fromUtf8("The inside is colder than the air: heat flows into the wall, "
                             "21.59 W at the balance, and the flows shown count outward heat "
                             "only.");
    QTest::newRow("off the balance and above the inside")
        << QStringList{"400", "0.4", "440"}
        << QString::fromUtf8(
               "The iteration stopped after 3 passes at 470.24 °C, where the wall conducts "
               "-302.4 W and the surface gives off 2393.48 W; the wall's energy balance closes "
               "at 409.81 °C with 301.92 W. The surface lies 30.24 K above the inside, outside "
               "the range from the air to the inside, within the iteration's tolerance.");
    QTest::newRow("emissivity above 1")
        << QStringList{"25", "1.5", "100"}
        << QString::fromUtf8(
               "The iteration stopped after 1 pass at 64.71 °C, where the wall conducts 352.9 W "
               "and the surface gives off 560.49 W; the wall's energy balance closes at 55.43 °C "
               "with 445.66 W. The emissivity 1.5 lies outside 0 to 1: no real surface has it.");
    QTest::newRow("emissivity of 1")
        << QStringList{"25", "1", "100"}
        << QString::fromUtf8(
               "The iteration stopped after 1 pass at 73.21 °C, where the wall conducts 267.9 W "
               "and the surface gives off 516.54 W; the wall's energy balance closes at 59.9 °C "
               "with 400.99 W.");
}

void NoticeLineTest::eachCaseSaysItsNotices()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, notices);
    // A press with notices before: each press puts up its own, or takes the line away.
    typeAndSolve({"25", "1.5", "100"});
    typeAndSolve(entries);
    QVERIFY(!statusLine());
    if (notices.isEmpty()) {
        QVERIFY(!noticeLine());
        return;
    }
    QLabel* line = noticeLine();
    QVERIFY(line);
    QCOMPARE(line->text(), notices);
    QCOMPARE(line->objectName(), QStringLiteral("noticeLine"));
    QVERIFY(line->isVisible());
    QVERIFY(line->toolTip().isEmpty()); // all of it on screen
    QCOMPARE(line->palette().color(QPalette::WindowText), QColor(Qt::black));
    QCOMPARE(line->palette().color(QPalette::Window), QColor(Qt::white));
    checkPlace(*line);
    // Drawn in black on white: dark text, nothing red about it.
    const QImage drawn = line->grab().toImage();
    int dark = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            const QColor c = drawn.pixelColor(x, y);
            dark += c.value() < 90;
            QVERIFY2(c.red() - c.green() < 40 && c.red() - c.blue() < 40,
                     qPrintable(QStringLiteral("%1,%2 is %3").arg(x).arg(y).arg(c.name())));
        }
    QVERIFY(dark > 100);
}

void NoticeLineTest::failedSolveTakesTheLineAway()
{
    typeAndSolve({"25", "0.9", "100"});
    QVERIFY(noticeLine());
    typeAndSolve({"0", "0.9", "100"});
    QVERIFY(statusLine());
    QVERIFY(!noticeLine());
    // With no results on screen, an edit has nothing to say either.
    QTest::keyClicks(entry(1), QStringLiteral("5"));
    QVERIFY(!noticeLine());
}

void NoticeLineTest::editedEntriesSayWhoseResultsTheyAre_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("notices"); // the press's own; empty: none
    QTest::addColumn<QString>("edited");  // what the line says first once an entry is edited
    QTest::newRow("a press with a notice")
        << QStringList{"25", "0.9", "100"} << offBalance25 << edited25;
    QTest::newRow("a press without")
        << QStringList{"20", "0.8", "40"} << QString()
        << QString::fromUtf8("The entries have changed since the last SOLVE: these results are "
                             "for its entries (Ambient Temprature, T∞ (°C) = 20; Emissivity of "
                             "the wall, ϵ = 0.8; Ts_in(°C) = 40). Press SOLVE for the entries as "
                             "they stand.");
}

void NoticeLineTest::editedEntriesSayWhoseResultsTheyAre()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, notices);
    QFETCH(QString, edited);
    const QString both = notices.isEmpty() ? edited : edited + u' ' + notices;
    typeAndSolve(entries);
    QLabel* total = w_->value(text::Quantity::Q_total, results::Place::Schematic);
    const QString shownTotal = total->text();

    for (int n = 1; n <= 3; ++n) {
        QTest::keyClicks(entry(n), QStringLiteral("5"));
        QVERIFY(noticeLine());
        QCOMPARE(noticeLine()->text(), both);
        checkPlace(*noticeLine());
        // The results stay: they are the press's, and the line says so.
        QCOMPARE(total->text(), shownTotal);
        QVERIFY(total->isVisible());
        // A second edit leaves it saying the same.
        QTest::keyClicks(entry(n), QStringLiteral("0"));
        QCOMPARE(noticeLine()->text(), both);
        QTest::keyClick(entry(n), Qt::Key_Backspace);
        QTest::keyClick(entry(n), Qt::Key_Backspace);
        QCOMPARE(entry(n)->text(), entries[n - 1]);
        if (notices.isEmpty())
            QVERIFY(!noticeLine());
        else
            QCOMPARE(noticeLine()->text(), notices);
    }

    // The next SOLVE says what its own press finds, and nothing of the edit.
    QTest::keyClicks(entry(3), QStringLiteral(".5"));
    QTest::mouseClick(w_->ui.solve, Qt::LeftButton);
    QVERIFY(!noticeLine() || !noticeLine()->text().startsWith(QStringLiteral("The entries have")));
    QVERIFY(total->text() != shownTotal);
}

void NoticeLineTest::lineKeepsToTheBand_data()
{
    QTest::addColumn<bool>("refusal"); // a refused paste's line stands as well
    QTest::newRow("the notices alone") << false;
    QTest::newRow("below a refusal") << true;
}

// Every notice that can apply at once, and that the entries have changed: the most the line
// ever says, at scale 1 and at scale 2.
void NoticeLineTest::lineKeepsToTheBand()
{
    QFETCH(bool, refusal);
    typeAndSolve(everyNotice);
    QTest::keyClicks(entry(1), QStringLiteral("5"));
    QLabel* line = noticeLine();
    QVERIFY(line);
    QCOMPARE(line->text(), everyNoticeEdited);
    if (refusal) {
        entry(2)->selectAll();
        entry(2)->insert(QString(1001, u'9'));
        QVERIFY(statusLine());
        QCOMPARE(statusLine()->pos(), QPoint(700, 375));
        QVERIFY(statusLine()->isVisible());
        // The same line moved, not a new one: a refusal is not news of the notices.
        QCOMPARE(noticeLine(), line);
        QVERIFY(line->y() > statusLine()->geometry().bottom());
    } else {
        QVERIFY2(line->toolTip().isEmpty(), "the most the line says fits in full");
        QCOMPARE(line->pos(), QPoint(700, 375));
    }
    checkPlace(*line);
}

// A press of a 1,000-character entry makes the edited line far longer than the band holds:
// it shows what fits and ends in "…"; the pointer and screen readers get all of it.
void NoticeLineTest::whatHasNoRoomIsCutButReadable()
{
    const QString longAmbient = QStringLiteral("25.") + QString(997, u'0');
    typeAndSolve({longAmbient, "0.9", "100"});
    QCOMPARE(noticeLine()->text(), offBalance25);
    QTest::keyClick(entry(2), Qt::Key_Backspace);
    QLabel* line = noticeLine();
    QVERIFY(line);
    QVERIFY(line->text().contains(longAmbient));
    QVERIFY(line->text().endsWith(offBalance25));
    QCOMPARE(line->toolTip(), line->text());
    QCOMPARE(QAccessible::queryAccessibleInterface(line)->text(QAccessible::Name), line->text());
    checkPlace(*line);
    QVERIFY(line->height() > 100); // it takes the room there is
}

void NoticeLineTest::lineTakesItsMarginOnEverySide_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("margin");
    for (int margin : {0, 1, 3}) {
        QTest::addRow("two lines, margin %d", margin) << QStringList{"25", "0.9", "20"} << margin;
        QTest::addRow("every notice, margin %d", margin) << everyNotice << margin;
    }
}

// The line is as tall as its lines and as wide as the band, with the label's margin on
// each side inside it, whatever that margin is.
void NoticeLineTest::lineTakesItsMarginOnEverySide()
{
    QFETCH(QStringList, entries);
    QFETCH(int, margin);
    typeAndSolve(entries);
    QLabel* line = noticeLine();
    QVERIFY(line);
    const int bandWidth = line->width();
    line->setMargin(margin);
    typeAndSolve(entries);
    QCOMPARE(noticeLine(), line);
    const int spacing = QFontMetrics(line->font()).lineSpacing();
    const int textHeight = line->height() - 2 * margin;
    QVERIFY2(textHeight >= 2 * spacing && textHeight % spacing == 0,
             qPrintable(QStringLiteral("%1 px for lines of %2 px").arg(textHeight).arg(spacing)));
    QCOMPARE(line->width(), bandWidth);
    checkPlace(*line);
}

QTEST_MAIN(NoticeLineTest)
#include "notice_line_test.moc"
