/*
 * A Qt Test suite that drives the wall-heat window through a WindowFixture and checks what a press
 * of the three entries leaves on screen and on the captured output streams. init builds a new
 * fixture and waits until its window is exposed, and cleanup destroys it, so every test starts
 * from a window that has never been pressed. The `values` table names each result label as a
 * quantity and a place, and each data-driven test lists its expected texts in that same order.
 * Snapshot records every direct child's name, label text, geometry and visibility, plus the total
 * widget count, so that two window states can be compared with a single ==. CapturedStreams
 * collects standard output and standard error for the whole test, so the expected strings add up
 * the lines from every press in that test.
 */
#include "window_fixture.h"

#include "text/shown_results.h"

#include <QAction>
#include <QtTest>

#include <memory>

namespace {

using results::Place;
using text::Quantity;

// Every value label of the results, in the order of the texts below.
struct Shown {
    Quantity quantity;
    Place place;
};
// There are thirteen entries, and every `texts` list below is checked against this order by index.
// The tests compare the list lengths first, so adding a label here means extending every such list
// as well.
constexpr Shown values[] = {
    {Quantity::Q_total, Place::Schematic}, {Quantity::Q_rad, Place::Schematic},
    {Quantity::Q_conv, Place::Schematic},  {Quantity::Q_cond, Place::Schematic},
    {Quantity::Q_cond, Place::Column},     {Quantity::share_cond, Place::Column},
    {Quantity::h_nc, Place::Column},       {Quantity::Q_conv, Place::Column},
    {Quantity::share_conv, Place::Column}, {Quantity::h_rad, Place::Column},
    {Quantity::Q_rad, Place::Column},      {Quantity::share_rad, Place::Column},
    {Quantity::Ts_out, Place::Sentence},
};

// Builds the diagnostic used when a label is missing or wrong: the column text of the quantity's
// result field, followed by the place as its underlying integer, not its enumerator name.
QString where(const Shown& shown)
{
    return QString::fromUtf8(text::resultField(shown.quantity).column)
           + QStringLiteral(" at place ") + QString::number(static_cast<int>(shown.place));
}

// Defaulted == compares the texts line by line, in child order, and then the widget count, so both
// reordering and leaked widgets make two snapshots unequal.
struct Snapshot {
    QStringList texts;
    // Counts every descendant of the window, while `texts` covers only direct children.
    qsizetype widgets = 0;
    bool operator==(const Snapshot&) const = default;
};

} // namespace

// Each slot runs between init and cleanup on its own fixture; a `_data` slot supplies rows to the
// slot of the same name without the `_data` suffix.
class ResultsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void valuesShowAsRounded_data();
    void valuesShowAsRounded();
    void valuesStandInTheGaps_data();
    void valuesStandInTheGaps();
    void formulasStackOverTheDivider();
    void samePressTwiceLooksTheSame();
    void failureRemovesResultsAndSaysWhy();
    void manyPressesKeepTheWidgetCount();
    void eachFailureShowsItsLineAndNothingElse_data();
    void eachFailureShowsItsLineAndNothingElse();
    void secondPressRewritesEveryResult_data();
    void secondPressRewritesEveryResult();
    void surfaceOutsideTheRangeIsRefused_data();
    void surfaceOutsideTheRangeIsRefused();
    void neverSolvedWindowHasNoSummary_data();
    void neverSolvedWindowHasNoSummary();

private:
    void press(const QString& a, const QString& b, const QString& c) { w_->press(a, b, c); }
    // Entries are numbered from 1, as the loop in eachFailureShowsItsLineAndNothingElse shows.
    QLineEdit* entry(int n) const { return w_->entry(n); }
    QLabel* value(const Shown& shown) const { return w_->value(shown.quantity, shown.place); }
    // Null means no status line is shown; the tests use this as the sign that a press succeeded.
    QLabel* statusLine() const { return w_->statusLine(); }
    // Widgets of the results panel on screen: its labels and canvases.
    qsizetype resultWidgets() const
    {
        // Counts the panel's widgets that are not hidden. A failed press must bring this to zero,
        // while the widgets themselves may remain as hidden children.
        qsizetype n = 0;
        for (QWidget* w : w_->ui.results->widgets())
            n += !w->isHidden();
        return n;
    }
    Snapshot snapshot() const { return snapshot(*window_); }
    // Static so that it can also describe a second fixture's window, as in
    // secondPressRewritesEveryResult.
    static Snapshot snapshot(const QWidget& window)
    {
        Snapshot s;
        for (QWidget* w : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const auto* label = qobject_cast<QLabel*>(w);
            // Widgets that are not labels contribute an empty text, but their geometry and hidden
            // state still count, so a stray divider or canvas changes the snapshot.
            s.texts << QStringLiteral("%1 %2 %3,%4 %5x%6 %7")
                           .arg(w->objectName(), label ? label->text() : QString())
                           .arg(w->x())
                           .arg(w->y())
                           .arg(w->width())
                           .arg(w->height())
                           .arg(w->isHidden() ? "hidden" : "shown");
        }
        s.widgets = window.findChildren<QWidget*>().size();
        return s;
    }

    // Owns the fixture; window_ points into it and is only valid while w_ holds it.
    std::unique_ptr<WindowFixture> w_;
    QWidget* window_ = nullptr;
};

void ResultsTest::init()
{
    w_ = std::make_unique<WindowFixture>();
    window_ = &w_->window();
    // Geometry checks need the laid-out window; without this wait, positions such as (270, 219)
    // could be read before layout has run.
    QVERIFY(QTest::qWaitForWindowExposed(window_));
}

void ResultsTest::cleanup()
{
    // Destroying the fixture here keeps one test's widgets and pressed state from leaking into the
    // next.
    w_.reset();
}

void ResultsTest::valuesShowAsRounded_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("texts"); // in the order of `values`
    // The first text shows two-decimal rounding: the total 500.80999999999995 is shown as
    // "500.81". The last, the Ts_out sentence value, is 74.91.
    QTest::newRow("typical: total rounded from 500.80999999999995")
        << QStringList{"25", "0.9", "100"}
        << QStringList{"500.81", "305.46", "193.85", "1.5",    "1.5",    "0.003", "3.88",
                       "193.85", "0.3871", "6.12",   "305.46", "0.6099", "74.91"};
    // The third entry, 10, is below the first, 25. Flows show "0" or "0.0", while h_nc (3.88) and
    // h_rad (5.2) still show non-zero values.
    QTest::newRow("surface colder than the air: clamped flows are whole zeros")
        << QStringList{"25", "0.9", "10"}
        << QStringList{"0.0", "0", "0",   "0.0", "0.0", "0",    "3.88",
                       "0",   "0", "5.2", "0",   "0",   "16.87"};
    // An emissivity of 0 makes the radiative flow "0.0" and its share a bare "0", while conduction
    // and convection take up the whole total: 1.96 + 253.28 = 255.24.
    QTest::newRow("no radiation: 0.0 flow, whole-zero share")
        << QStringList{"25", "0", "100"}
        << QStringList{"255.24", "0.0",    "253.28", "1.96", "1.96", "0.0077", "3.88",
                       "253.28", "0.9923", "0.0",    "0.0",  "0",    "90.21"};
    // Flows that come out negative zero keep their sign as "-0.0", while the shares show "0".
    QTest::newRow("all flows -0.0")
        << QStringList{"0.001", "0.9", "0"}
        << QStringList{"-0.0", "-0.0", "-0.0", "-0.0", "-0.0", "0",  "0.31",
                       "-0.0", "0",    "4.15", "-0.0", "0",    "0.0"};
    // A share of exactly one half is shown as "0.5", with no trailing zeros added.
    QTest::newRow("a share of exactly one half")
        << QStringList{"25", "0.57555", "90"}
        << QStringList{"355.62", "177.81", "176.45", "1.36",   "1.36", "0.0038", "3.88",
                       "176.45", "0.4962", "3.91",   "177.81", "0.5",  "70.43"};
    QTest::newRow("a whole temperature keeps its .0")
        << QStringList{"0.001", "0.9", "100"}
        << QStringList{"449.68", "415.31", "31.37", "3.0",    "3.0",    "0.0067", "0.31",
                       "31.37",  "0.0698", "4.15",  "415.31", "0.9236", "100.0"};
    QTest::newRow("two passes") << QStringList{"20", "0.8", "40"}
                                << QStringList{"87.57",  "53.71",  "33.53", "0.33",   "0.33",
                                               "0.0038", "3.02",   "33.53", "0.3829", "4.83",
                                               "53.71",  "0.6133", "31.11"};
}

void ResultsTest::valuesShowAsRounded()
{
    QFETCH(QStringList, entries);
    QFETCH(QStringList, texts);
    CapturedStreams streams;
    press(entries[0], entries[1], entries[2]);
    // A successful press must show no status line at all, not even an empty one.
    QVERIFY(!statusLine());
    // Guards against a row whose list is out of step with `values`; otherwise the loop would
    // compare the wrong labels.
    QCOMPARE(texts.size(), qsizetype(std::size(values)));
    for (qsizetype i = 0; i < texts.size(); ++i) {
        QLabel* label = value(values[i]);
        QVERIFY2(label, qPrintable(where(values[i])));
        QCOMPARE(label->text(), texts[i]);
    }
    QLabel* total = w_->value(Quantity::Q_total, Place::Schematic);
    // Beyond the texts, the schematic total has fixed colours and a fixed pixel position. Any
    // layout change must update these numbers.
    QCOMPARE(total->palette().color(QPalette::Window), QColor("brown"));
    QCOMPARE(total->palette().color(QPalette::WindowText), QColor("white"));
    QCOMPARE(total->pos(), QPoint(270, 219));
    QCOMPARE(w_->value(Quantity::Ts_out, Place::Sentence)->pos(), QPoint(435, 454));
}

void ResultsTest::valuesStandInTheGaps_data()
{
    QTest::addColumn<QString>("fixedText");
    QTest::addColumn<int>("quantity");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<bool>("clearOfTheEquals");
    // Test data columns here carry the quantity as an int, and the test casts it back at the
    // lookup below.
    const auto q = [](Quantity quantity) { return static_cast<int>(quantity); };
    // The fixed text must match exactly, spaces included, since those spaces open the gap the
    // value label sits in.
    QTest::newRow("Qcond") << "Qcond =        W" << q(Quantity::Q_cond)
                           << QStringList{"25", "0.9", "100"} << true;
    QTest::newRow("h_nc") << "h_nc =         W/m²K" << q(Quantity::h_nc)
                          << QStringList{"25", "0.9", "100"} << true;
    // A flow of 100 W or more reaches into the "W" with Times metrics; 33.53 fits.
    QTest::newRow("Qconv") << "Qconv =            W" << q(Quantity::Q_conv)
                           << QStringList{"20", "0.8", "40"} << true;
    // The value's box starts at 656, a few pixels before "h_rad=" ends in this face.
    QTest::newRow("h_rad") << "h_rad=        W/m²K" << q(Quantity::h_rad)
                           << QStringList{"25", "0.9", "100"} << false;
    QTest::newRow("Qrad") << "Qrad=            W" << q(Quantity::Q_rad)
                          << QStringList{"25", "0.9", "100"} << true;
}

void ResultsTest::valuesStandInTheGaps()
{
    QFETCH(QString, fixedText);
    QFETCH(int, quantity);
    QFETCH(QStringList, entries);
    QFETCH(bool, clearOfTheEquals);
    CapturedStreams streams;
    press(entries[0], entries[1], entries[2]);
    QLabel* fixed = labelWithText(*window_, fixedText);
    QLabel* value = w_->value(static_cast<Quantity>(quantity), Place::Column);
    QVERIFY(fixed && value);
    // The value must sit on the same row as its fixed label and start inside the fixed label's
    // box.
    QCOMPARE(value->y(), fixed->y());
    QVERIFY(fixed->geometry().contains(value->geometry().topLeft()));
    QVERIFY(fixed->geometry().right() >= value->geometry().left());

    const QString text = fixed->text();
    const QFontMetrics metrics(fixed->font());
    // Assumes the fixed text is centred in the label's contents rectangle. For example, with x
    // 600, left margin 0, contents width 200 and a text advance of 120, the text starts at 600 + 0
    // + 40 = 640.
    const int textStart = fixed->x() + fixed->contentsRect().left()
                          + (fixed->contentsRect().width() - metrics.horizontalAdvance(text)) / 2;
    // The advance of the text up to and including the first '=' gives the pixel where the '='
    // ends.
    const int equalsEnd = textStart + metrics.horizontalAdvance(text.left(text.indexOf(u'=') + 1));
    // Measured up to the first 'W', which in every row's fixed text is the start of the unit.
    const int unitStart = textStart + metrics.horizontalAdvance(text.left(text.indexOf(u'W')));
    // The value's right edge must fall strictly before the unit. A longer value text, such as a
    // flow of 100 W or more in the Qconv row, would fail here.
    QVERIFY2(value->geometry().right() < unitStart,
             qPrintable(QStringLiteral("%1 ends at %2, the unit starts at %3")
                            .arg(value->text())
                            .arg(value->geometry().right())
                            .arg(unitStart)));
    // Only rows marked true must clear the '='; the one-pixel slack allows for rounding in the
    // advance widths.
    if (clearOfTheEquals)
        QVERIFY2(value->x() >= equalsEnd - 1,
                 qPrintable(QStringLiteral("%1 starts at %2, the = ends at %3")
                                .arg(value->text())
                                .arg(value->x())
                                .arg(equalsEnd)));
}

void ResultsTest::formulasStackOverTheDivider()
{
    // The heading must not exist before the first successful press.
    QVERIFY(!labelWithText(*window_, QStringLiteral("Formulas:")));
    CapturedStreams streams;
    press("25", "0.9", "100");
    QLabel* heading = labelWithText(*window_, QStringLiteral("Formulas:"));
    QVERIFY(heading);
    // childAt returns the topmost widget at a point. Getting the heading here, while the C9
    // divider also covers (801, 502), shows that the heading is stacked over the divider.
    QCOMPARE(window_->childAt(801, 502), heading);
    const auto& panel = w_->ui.results->widgets();
    const auto divider = std::find_if(panel.begin(), panel.end(),
                                      [](const QWidget* w) { return w->objectName() == u"C9"; });
    QVERIFY(divider != panel.end());
    QVERIFY((*divider)->geometry().contains(801, 502));

    QLabel* dashes = labelWithText(*window_, QStringLiteral("----"));
    QLabel* formula = labelWithText(*window_, QStringLiteral("Q_conduction = -k x A x dT"));
    QLabel* dx = labelWithText(*window_, QStringLiteral("dx"));
    QVERIFY(dashes && formula && dx);
    // "dT" ends the formula; its extent in window pixels.
    const QFontMetrics metrics(formula->font());
    const int textStart = formula->x() + formula->contentsRect().left();
    // chopped(2) drops the final "dT", so this advance marks where "dT" begins.
    const int dTStart = textStart + metrics.horizontalAdvance(formula->text().chopped(2));
    const int dTEnd = textStart + metrics.horizontalAdvance(formula->text());
    QVERIFY(dashes->y() > formula->y());
    // The dashes must span "dT", with 4 pixels of slack on each side.
    QVERIFY(dashes->x() <= dTStart + 4 && dashes->geometry().right() >= dTEnd - 4);
    QVERIFY(dx->y() > dashes->y());
    QVERIFY(dx->x() >= dashes->x() && dx->geometry().right() <= dashes->geometry().right() + 4);
    // The formula, created later, lies over the dashes where they overlap.
    QVERIFY(window_->children().indexOf(formula) > window_->children().indexOf(dashes));
}

void ResultsTest::samePressTwiceLooksTheSame()
{
    CapturedStreams streams;
    press("25", "0.9", "100");
    const Snapshot once = snapshot();
    press("25", "0.9", "100");
    // A repeated press must not shift, add or re-text any widget. Standard output gets one
    // full-precision line per successful press.
    QCOMPARE(snapshot(), once);
    QCOMPARE(streams.out(), std::string("74.91000000000003\n74.91000000000003\n"));
}

void ResultsTest::failureRemovesResultsAndSaysWhy()
{
    CapturedStreams streams;
    press("25", "0.9", "100");
    const Snapshot success = snapshot();
    QVERIFY(resultWidgets() > 0);

    // A first entry of "0" fails. The status line appears, the visible panel is emptied, and the
    // entry keeps the text that was typed.
    press("0", "0.9", "100");
    QVERIFY(statusLine());
    QCOMPARE(resultWidgets(), 0);
    QCOMPARE(entry(1)->text(), QStringLiteral("0"));

    press("25", "0.9", "100");
    QVERIFY(!statusLine());
    // A success after a failure must remove the status line and rebuild exactly the first window
    // state.
    QCOMPARE(snapshot(), success);
}

void ResultsTest::manyPressesKeepTheWidgetCount()
{
    CapturedStreams streams;
    press("25", "0.9", "100");
    const qsizetype afterSuccess = window_->findChildren<QWidget*>().size();
    // The failure count is taken from a non-number failure, while the loop fails with "0". Two
    // kinds of failure must therefore leave the same number of widgets.
    press("abc", "0.9", "100");
    const qsizetype afterFailure = window_->findChildren<QWidget*>().size();
    // 500 rounds alternating success and failure catch widgets that are created on each press but
    // never deleted.
    for (int i = 0; i < 500; ++i) {
        press(i % 2 ? "25" : "20", "0.9", "100");
        QCOMPARE(window_->findChildren<QWidget*>().size(), afterSuccess);
        press("0", "0.9", "100");
        QCOMPARE(window_->findChildren<QWidget*>().size(), afterFailure);
    }
}

void ResultsTest::eachFailureShowsItsLineAndNothingElse_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("out");
    // The messages hold non-ASCII characters, so they are built from UTF-8 literals.
    const auto u = [](const char* utf8) { return QString::fromUtf8(utf8); };
    QTest::newRow("not a number")
        << QStringList{"25", "-", "100"}
        << u("Emissivity of the wall, ϵ is not a number: type a decimal number such as 25, 0.9 "
             "or 1e2.")
        << "";
    // With all three entries empty, only the first entry is named, so checking stops at the first
    // entry that is not a number.
    QTest::newRow("empty")
        << QStringList{"", "", ""}
        << u("Ambient Temprature, T∞ (°C) is not a number: type a decimal number such as 25, "
             "0.9 or 1e2.")
        << "";
    QTest::newRow("not finite") << QStringList{"25", "0.9", "1e999"}
                                << u("Ts_in(°C) must be a finite number, within about ±1.8e308.")
                                << "";
    QTest::newRow("film at 0 K")
        << QStringList{"-182", "0.9", "20"}
        << u("The film temperature came to exactly 0 K and cannot be divided by: change the "
             "ambient temperature; the wall's energy balance closes at -74.95 °C with 949.47 W "
             "through the wall.")
        << "";
    QTest::newRow("guess at 0 K")
        << QStringList{"-136.5", "0.9", "20"}
        << u("The assumed surface temperature came to exactly 0 K and cannot be divided by: "
             "change the ambient temperature; the wall's energy balance closes at -50.99 °C with "
             "709.85 W through the wall.")
        << "";
    QTest::newRow("square too large")
        << QStringList{"1e154", "0.9", "20"}
        << u("A temperature grew beyond about 1.3e154 K, too large to square: enter smaller "
             "values.")
        << "";
    // This failure still expects a line, "100.0", on standard output.
    QTest::newRow("no correlation, after the line")
        << QStringList{"0", "0.9", "100"}
        << u("No convection correlation applies: the ambient temperature lies between about "
             "−136 °C and just above 0 °C, where they do not. Change the ambient temperature; "
             "the wall's energy balance closes at 49.08 °C with 509.23 W through the wall.")
        << "100.0\n";
    QTest::newRow("never settles")
        << QStringList{"250", "0.9", "550"}
        << u("The iteration did not settle within 100,000 passes: try a lower inside or ambient "
             "temperature; the wall's energy balance closes at 311.13 °C with 2388.7 W through "
             "the wall.")
        << "";
    // A shared message without the energy-balance clause, used by the next row.
    const QString belowAbsoluteZero = u(
        "The iteration settled at or below absolute zero, which is no answer: try a lower "
        "inside or ambient temperature.");
    QTest::newRow("below absolute zero")
        << QStringList{"300", "0.9", "310"}
        << u("The iteration settled at or below absolute zero, which is no answer: try a lower "
             "inside or ambient temperature; the wall's energy balance closes at 301.99 °C with "
             "80.15 W through the wall.")
        << "";
    QTest::newRow("rounds to 0.00 K")
        << QStringList{"-138", "0", "-273.4"} << belowAbsoluteZero << "";
    // Here too a line, "-272.99", goes to standard output even though the press fails.
    QTest::newRow("0.01 K, then no correlation")
        << QStringList{"-138", "0", "-273.39"}
        << u("No convection correlation applies: the iteration settled at -272.99 °C after 9 "
             "passes, and in none was the Rayleigh number inside the range of a correlation "
             "(above 1e4 and below 1e13). Change the ambient or the inside temperature.")
        << "-272.99\n";
}

void ResultsTest::eachFailureShowsItsLineAndNothingElse()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, message);
    QFETCH(QString, out);
    CapturedStreams streams;
    press(entries[0], entries[1], entries[2]);
    // Standard output must match the row exactly; rows with an empty `out` require that nothing at
    // all is printed.
    QCOMPARE(QString::fromStdString(streams.out()), out);
    QVERIFY(statusLine());
    QCOMPARE(statusLine()->text(), message);
    QCOMPARE(statusLine()->pos(), QPoint(700, 375));
    QVERIFY(statusLine()->geometry().right() < window_->width());
    QCOMPARE(statusLine()->palette().color(QPalette::WindowText), QColor("red"));
    // Standard error carries the same message, prefixed with "wallheat: " and ending in a newline.
    QCOMPARE(QString::fromStdString(streams.err()), "wallheat: " + message + "\n");
    QCOMPARE(resultWidgets(), 0);
    QVERIFY(!labelWithText(*window_, QStringLiteral("Formulas:")));
    // The failed entries must stay as typed so that they can be corrected.
    for (int n = 1; n <= 3; ++n)
        QCOMPARE(this->entry(n)->text(), entries[n - 1]);
}

void ResultsTest::secondPressRewritesEveryResult_data()
{
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("second");
    QTest::addColumn<QStringList>("texts"); // in the order of `values`
    QTest::addColumn<QString>("out");
    QTest::newRow("every value changes")
        << QStringList{"25", "0.9", "100"} << QStringList{"20", "0.8", "40"}
        << QStringList{"87.57", "53.71",  "33.53", "0.33",  "0.33",   "0.0038", "3.02",
                       "33.53", "0.3829", "4.83",  "53.71", "0.6133", "31.11"}
        << "74.91000000000003\n31.110000000000014\n";
    QTest::newRow("shorter texts to longer ones")
        << QStringList{"20", "0.8", "40"} << QStringList{"25", "0.9", "100"}
        << QStringList{"500.81", "305.46", "193.85", "1.5",    "1.5",    "0.003", "3.88",
                       "193.85", "0.3871", "6.12",   "305.46", "0.6099", "74.91"}
        << "31.110000000000014\n74.91000000000003\n";
    QTest::newRow("a new emissivity only")
        << QStringList{"25", "0.9", "100"} << QStringList{"25", "0", "100"}
        << QStringList{"255.24", "0.0",    "253.28", "1.96", "1.96", "0.0077", "3.88",
                       "253.28", "0.9923", "0.0",    "0.0",  "0",    "90.21"}
        << "74.91000000000003\n90.20999999999998\n";
    // Shows that the second press overwrites numeric texts with signed zeros rather than keeping
    // the old digits.
    QTest::newRow("numbers to signed zeros")
        << QStringList{"25", "0.9", "100"} << QStringList{"0.001", "0.9", "0"}
        << QStringList{"-0.0", "-0.0", "-0.0", "-0.0", "-0.0", "0",  "0.31",
                       "-0.0", "0",    "4.15", "-0.0", "0",    "0.0"}
        << "74.91000000000003\n0.0\n";
}

void ResultsTest::secondPressRewritesEveryResult()
{
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    QFETCH(QStringList, texts);
    QFETCH(QString, out);
    CapturedStreams streams;
    press(first[0], first[1], first[2]);
    press(second[0], second[1], second[2]);
    QCOMPARE(QString::fromStdString(streams.out()), out);
    QVERIFY(!statusLine());
    QCOMPARE(texts.size(), qsizetype(std::size(values)));
    for (qsizetype i = 0; i < texts.size(); ++i) {
        QLabel* label = value(values[i]);
        // Unlike valuesShowAsRounded, each label must also be visible after the second press.
        QVERIFY2(label && label->isVisible(), qPrintable(where(values[i])));
        QCOMPARE(label->text(), texts[i]);
    }
    // Sized to the new text, as a window that only ever saw the second press.
    WindowFixture fresh;
    QVERIFY(QTest::qWaitForWindowExposed(&fresh.window()));
    fresh.press(second[0], second[1], second[2]);
    QCOMPARE(snapshot(), snapshot(fresh.window()));
}

void ResultsTest::surfaceOutsideTheRangeIsRefused_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("message");
    // The failure sentence, then where the balance closes: Ts_balance and Q_balance.
    const auto sentence = [](const char* settled, const char* air, const char* inside,
                             const char* balanceTs, const char* balanceQ) {
        return QStringLiteral(
                   "The iteration settled at %1 °C, outside the range from the air (%2 °C) "
                   "to the inside (%3 °C) in which the wall's surface must lie: these "
                   "entries have no answer; the wall's energy balance closes at %4 °C with "
                   "%5 W through the wall.")
            .arg(QString::fromUtf8(settled), QString::fromUtf8(air), QString::fromUtf8(inside),
                 QString::fromUtf8(balanceTs), QString::fromUtf8(balanceQ));
    };
    QTest::newRow("2,386 passes") << QStringList{"400", "0.4", "1025"}
                                  << sentence("1919.17", "400", "1025", "522.26", "5027.42");
    QTest::newRow("38 passes") << QStringList{"290", "0.8", "680"}
                               << sentence("1446.04", "290", "680", "362.65", "3173.52");
    QTest::newRow("150 passes") << QStringList{"270", "0.9", "625"}
                                << sentence("1412.07", "270", "625", "336.27", "2887.3");
    // With the air and inside both at 80, the range has no width, and the balance closes at "80.0"
    // with "0.0" W.
    QTest::newRow("air and inside alike")
        << QStringList{"80", "1", "80"} << sentence("131.09", "80", "80", "80.0", "0.0");
    QTest::newRow("just beyond the tolerance")
        << QStringList{"102", "0.5", "111.74"}
        << sentence("131.99", "102", "111.74", "107.24", "45.03");
    QTest::newRow("below both, negative numbers")
        << QStringList{"-100", "-1", "-175.99"}
        << sentence("-180.61", "-100", "-175.99", "-149.07", "-269.22");
}

void ResultsTest::surfaceOutsideTheRangeIsRefused()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, message);
    CapturedStreams streams;
    // A successful press first, so the refusal must remove results that are already on screen.
    press("25", "0.9", "100");
    press(entries[0], entries[1], entries[2]);
    // Only the first press's line appears, so a refused surface prints nothing to standard output.
    QCOMPARE(streams.out(), std::string("74.91000000000003\n"));
    QVERIFY(statusLine());
    QCOMPARE(statusLine()->text(), message);
    QCOMPARE(statusLine()->palette().color(QPalette::WindowText), QColor("red"));
    QVERIFY(statusLine()->geometry().right() < window_->width());
    QCOMPARE(QString::fromStdString(streams.err()), "wallheat: " + message + "\n");
    QCOMPARE(resultWidgets(), 0);
}

void ResultsTest::neverSolvedWindowHasNoSummary_data()
{
    // An empty list means the window is checked without any press.
    QTest::addColumn<QStringList>("entries"); // pressed once when not empty
    QTest::newRow("untouched") << QStringList{};
    QTest::newRow("after a failed press") << QStringList{"25", "abc", "100"};
    QTest::newRow("after a refused surface") << QStringList{"80", "1", "80"};
}

void ResultsTest::neverSolvedWindowHasNoSummary()
{
    QFETCH(QStringList, entries);
    CapturedStreams streams;
    if (!entries.isEmpty())
        press(entries[0], entries[1], entries[2]);
    for (const Shown& shown : values)
        QVERIFY2(!value(shown) || value(shown)->isHidden(), qPrintable(where(shown)));
    QAction* copy = w_->ui.copyResults;
    QVERIFY(copy);
    // With no successful press, the copy action stays disabled and carries an empty string as its
    // data.
    QVERIFY(!copy->isEnabled());
    QCOMPARE(copy->data().toString(), QString());
}

// Expands to a main that creates the application object and runs every private slot of
// ResultsTest.
QTEST_MAIN(ResultsTest)
#include "results_test.moc"
