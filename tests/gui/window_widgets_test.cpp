/*
 * Checks the window that WindowFixture builds against a committed text table, and checks two of
 * its drawn result canvases pixel by pixel. Each test slot gets a freshly built, shown window in
 * init and drops it in cleanup. everyWidgetInPlace describes every direct child widget at three
 * moments. With WALLHEAT_UPDATE_WIDGETS=1 it rewrites the table; otherwise it compares line by
 * line. The drawing tests press SOLVE, find a canvas by object name, grab it as an image and test
 * each pixel as dark or pure white.
 */
#include "window_fixture.h"

#include <QAbstractButton>
#include <QFile>
#include <QImage>
#include <QtTest>

#include <cstdlib>
#include <memory>

namespace {

// The committed table; WALLHEAT_UPDATE_WIDGETS=1 rewrites it from the live window.
const QString tablePath = QStringLiteral(WALLHEAT_WIDGET_TABLE);

// Labels, line edits and buttons give their text; every other widget gives "-".
QString shownText(const QWidget& w)
{
    QString text = QStringLiteral("-");
    if (const auto* label = qobject_cast<const QLabel*>(&w))
        text = label->text();
    else if (const auto* edit = qobject_cast<const QLineEdit*>(&w))
        text = edit->text();
    else if (const auto* button = qobject_cast<const QAbstractButton*>(&w))
        text = button->text();
    // Backslashes are doubled before newlines become "\n", so a text holding a literal backslash-n
    // stays distinct from a real line break and each description stays on one line.
    return text.replace(u'\\', QStringLiteral("\\\\")).replace(u'\n', QStringLiteral("\\n"));
}

// One line per direct child widget, in creation order: its index, its name ("-"
// when it has none), class, geometry, font, text and background colours,
// visibility and text.
QStringList describe(const QWidget& window)
{
    // Each QString::arg fills the lowest-numbered placeholder left, so index fills %1, the name
    // and class fill %2 and %3, and the geometry fills %4 to %7. The five strings fill %8 to %12.
    // Colours come out as "#rrggbb".
    QStringList lines;
    int index = 0;
    for (const QWidget* w : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect g = w->geometry();
        const QString name = w->objectName().isEmpty() ? QStringLiteral("-") : w->objectName();
        lines << QStringLiteral("%1\t%2\t%3\t%4,%5 %6x%7\t%8\t%9 on %10\t%11\t%12")
                     .arg(index++)
                     .arg(name, QString::fromLatin1(w->metaObject()->className()))
                     .arg(g.x())
                     .arg(g.y())
                     .arg(g.width())
                     .arg(g.height())
                     .arg(w->font().toString(), w->palette().color(w->foregroundRole()).name(),
                          w->palette().color(w->backgroundRole()).name(),
                          w->isHidden() ? QStringLiteral("hidden") : QStringLiteral("shown"),
                          shownText(*w));
    }
    return lines;
}

// Any grey level below 90 counts as drawn, which tolerates antialiased or not quite black strokes.
bool isBlack(const QImage& image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 90;
}

// Background must be exactly white, so any stray tint fails.
bool isWhite(const QImage& image, int x, int y)
{
    return image.pixel(x, y) == qRgb(255, 255, 255);
}

} // namespace

class WindowWidgetsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void everyWidgetInPlace();
    void fractionBarIsDrawn();
    void dividerIsDrawn();

private:
    // The panel's canvas of this name, or null.
    QWidget* resultCanvas(const QString& name) const
    {
        // Searches only the widgets the results panel lists, and returns the first with this
        // object name.
        for (QWidget* w : w_->ui.results->widgets())
            if (w->objectName() == name)
                return w;
        return nullptr;
    }

    // Held by pointer so each slot starts from a new window and its own captured streams, and
    // nothing carries over from an earlier test.
    std::unique_ptr<WindowFixture> w_;
};

void WindowWidgetsTest::init()
{
    w_ = std::make_unique<WindowFixture>();
    // Waits until the window is exposed, so that geometries in the description and grabbed pixels
    // come from a laid-out, shown window.
    QVERIFY(QTest::qWaitForWindowExposed(&w_->window()));
}

void WindowWidgetsTest::cleanup()
{
    w_.reset();
}

void WindowWidgetsTest::everyWidgetInPlace()
{
    // Three snapshots, each after a header line: before any input, after a solved case, and after
    // a case the window refuses. The table therefore records how a refusal changes the widgets
    // too.
    QStringList live{QStringLiteral("[start-up]")};
    live << describe(w_->window());
    w_->press("25", "0.9", "100");
    live << QStringLiteral("[after SOLVE with 25, 0.9, 100]") << describe(w_->window());
    w_->press("80", "1", "80");
    live << QStringLiteral("[after SOLVE with 80, 1, 80, refused]") << describe(w_->window());

    QFile file(tablePath);
    // In update mode the test writes the table and returns before comparing, so it passes.
    if (qEnvironmentVariableIntValue("WALLHEAT_UPDATE_WIDGETS") == 1) {
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
        file.write((live.join(u'\n') + u'\n').toUtf8());
        qInfo("rewrote %s", qPrintable(tablePath));
        return;
    }
    QVERIFY2(file.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(tablePath));
    // SkipEmptyParts drops the empty piece after the file's final newline, along with any blank
    // lines.
    const QStringList committed = QString::fromUtf8(file.readAll())
                                      .split(u'\n', Qt::SkipEmptyParts);
    int differences = 0;
    // Runs to the longer list, so an added or removed widget shows as "(none)" on one side. All
    // differences are counted, but only the first ten are printed.
    for (qsizetype i = 0; i < std::max(live.size(), committed.size()); ++i) {
        const QString want = i < committed.size() ? committed[i] : QStringLiteral("(none)");
        const QString got = i < live.size() ? live[i] : QStringLiteral("(none)");
        if (want != got && ++differences <= 10)
            qWarning("line %lld\n  table: %s\n  live:  %s", static_cast<long long>(i + 1),
                     qPrintable(want), qPrintable(got));
    }
    QVERIFY2(differences == 0,
             qPrintable(QStringLiteral("%1 lines differ from %2; if the change is meant, run "
                                       "scripts/update-widget-table")
                            .arg(differences)
                            .arg(tablePath)));
}

// C6: a one-pixel line from (2, 2) up to 70 (its flat end not drawn), and "=" at (80, 5).
void WindowWidgetsTest::fractionBarIsDrawn()
{
    w_->press("25", "0.9", "100");
    QWidget* bar = resultCanvas(QStringLiteral("C6"));
    QVERIFY(bar);
    const QImage image = bar->grab().toImage();
    QCOMPARE(image.size(), QSize(100, 10));
    // Columns 0 to 74 cover the line and the gap before the "=": row 2 is dark from 2 to 69, and
    // all other rows are white.
    for (int x = 0; x < 75; ++x) {
        const bool onLine = x >= 2 && x <= 69;
        QVERIFY2(onLine ? isBlack(image, x, 2) : isWhite(image, x, 2),
                 qPrintable(QString::number(x)));
        for (int y : {0, 1, 3, 4, 5, 6, 7, 8, 9})
            QVERIFY2(isWhite(image, x, y), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
    }
    // The "=": two strokes across x = 80, below the line and clear of the right end.
    for (int y : {4, 5, 8, 9})
        QVERIFY2(isBlack(image, 80, y), qPrintable(QString::number(y)));
    for (int y : {0, 1, 2, 3, 6, 7})
        QVERIFY2(isWhite(image, 80, y), qPrintable(QString::number(y)));
    // Columns 86 to 99 must be blank, which bounds the width of the "=".
    for (int x = 86; x < 100; ++x)
        for (int y = 0; y < 10; ++y)
            QVERIFY2(isWhite(image, x, y), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
}

// C5: a one-pixel line from (2, 2) towards (1, 980), so one dark pixel a row from row 2 on.
void WindowWidgetsTest::dividerIsDrawn()
{
    w_->press("25", "0.9", "100");
    QWidget* divider = resultCanvas(QStringLiteral("C5"));
    QVERIFY(divider);
    const QImage image = divider->grab().toImage();
    QCOMPARE(image.size(), QSize(3, 500));
    for (int y = 0; y < 500; ++y) {
        // Rows 0 and 1 get column -1, so no pixel may be dark. Row 2 is dark only at x 2; for
        // example, y = 3 or y = 499 is dark only at x 1.
        const int column = y < 2 ? -1 : y == 2 ? 2 : 1;
        for (int x = 0; x < 3; ++x)
            QVERIFY2(x == column ? isBlack(image, x, y) : isWhite(image, x, y),
                     qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
    }
}

// QTEST_MAIN creates a full application object, which shown widgets and grabs need.
QTEST_MAIN(WindowWidgetsTest)
#include "window_widgets_test.moc"
