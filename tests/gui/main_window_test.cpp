/*
 * Checks the main window's layout, fonts, drawings, solving and keyboard order, with a fresh
 * WindowFixture built in init and destroyed in cleanup for each slot. Layout checks compare widget
 * positions and sizes in pixels. Drawing checks grab the window and classify pixels with isDark,
 * darkNear and isBrick. Solve checks capture standard output with CapturedStreams and compare the
 * printed surface temperature.
 */
#include "window_fixture.h"

#include "widgets/canvas.h"

#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QtTest>

#include <memory>

namespace {

bool isDark(QRgb p)
{
    // Each channel must be below 90, so the antialiased edges of black strokes still count as
    // dark.
    return qRed(p) < 90 && qGreen(p) < 90 && qBlue(p) < 90;
}

// A stroke passes through the 3 × 3 pixels around `at`.
bool darkNear(const QImage& image, QPoint at)
{
    // The ±1 offsets tolerate a stroke one pixel away; `at` must lie at least one pixel inside the
    // image.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (isDark(image.pixel(at + QPoint(dx, dy))))
                return true;
    return false;
}

bool isBrick(QRgb p)
{
    // Red must exceed both green and blue by more than 25: (180, 90, 70) is brick, grey (128, 128,
    // 128) is not.
    return qRed(p) > qGreen(p) + 25 && qRed(p) > qBlue(p) + 25;
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void windowIsWhiteAndTitled();
    void entriesStandRightOfTheirCaptions_data();
    void entriesStandRightOfTheirCaptions();
    void labelsHaveTheirFontsAndColours_data();
    void labelsHaveTheirFontsAndColours();
    void creditsLieInsideTheirFrame();
    void captionCharactersHaveGlyphs();
    void insideArrowCrossesTheSeam();
    void outsideArrowsReachTheirTips();
    void bricksShowInsideTheWallCanvas();
    void nothingComputedBeforeSolve();
    void solveWritesTheSurfaceTemperature();
    void badEntryWritesNothing();
    void returnInAnEntrySolves();
    void keyboardOrder();

private:
    // At a ratio of 1 the grab has the window's logical size, so image pixels match widget
    // coordinates.
    QImage grab() const { return window_->grab().toImage(); }
    QLineEdit* entry(int n) const { return w_->entry(n); }
    void type(const QString& a, const QString& b, const QString& c)
    {
        entry(1)->setText(a);
        entry(2)->setText(b);
        entry(3)->setText(c);
    }

    std::unique_ptr<WindowFixture> w_;
    QWidget* window_ = nullptr;
};

// A new window for each slot means text typed or focus moved in one slot cannot reach the next.
void MainWindowTest::init()
{
    w_ = std::make_unique<WindowFixture>();
    window_ = &w_->window();
    QVERIFY(QTest::qWaitForWindowExposed(window_));
}

void MainWindowTest::cleanup()
{
    w_.reset();
}

void MainWindowTest::windowIsWhiteAndTitled()
{
    QCOMPARE(window_->windowTitle(),
             QStringLiteral("Conduction, Convection & Radiation in a plane wall"));
    QCOMPARE(window_->size(), QSize(1290, 750));
    const QImage image = grab();
    QCOMPARE(image.size(), QSize(1290, 750));
    // Sampled points away from any drawing must be pure white.
    for (QPoint p : {QPoint(1280, 740), QPoint(640, 600), QPoint(5, 5), QPoint(680, 250)})
        QCOMPARE(image.pixelColor(p), QColor(Qt::white));
}

void MainWindowTest::entriesStandRightOfTheirCaptions_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QPoint>("at");
    QTest::newRow("ambient") << 1 << QPoint(990, 250);
    QTest::newRow("emissivity") << 2 << QPoint(920, 290);
    QTest::newRow("inside") << 3 << QPoint(830, 330);
}

void MainWindowTest::entriesStandRightOfTheirCaptions()
{
    QFETCH(int, n);
    QFETCH(QPoint, at);
    QLineEdit* e = entry(n);
    QVERIFY(e);
    QCOMPARE(e->pos(), at);
    QVERIFY(e->text().isEmpty());
    // entryWords[n - 1] gives each entry's accessible name and caption text, with n running from 1
    // to 3.
    QCOMPARE(e->accessibleName(), QString::fromUtf8(entryWords[n - 1].name));
    QLabel* caption = labelWithText(*window_, QString::fromUtf8(entryWords[n - 1].caption));
    QVERIFY(caption);
    // Captions share x = 700, each on its entry's row.
    QCOMPARE(caption->pos(), QPoint(700, at.y()));
    QVERIFY2(caption->geometry().right() < e->x(), "the entry covers its caption");
    // Room for eight average characters besides the border.
    QVERIFY(e->width() >= 8 * e->fontMetrics().averageCharWidth() + 10);

    // The SOLVE button checks do not depend on the row and run with each one.
    QPushButton* button = w_->ui.solve;
    QVERIFY(button);
    QCOMPARE(button->pos(), QPoint(950, 330));
    QCOMPARE(button->text(), QStringLiteral("SOLVE"));
    QVERIFY(entry(3)->geometry().right() < button->x());
}

void MainWindowTest::labelsHaveTheirFontsAndColours_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<bool>("underline");
    QTest::addColumn<QColor>("colour");
    const QColor black(Qt::black);
    const QColor red("red");
    QTest::newRow("heading") << "Conduction, Convection & Radiation in a plane wall"
                             << QPoint(150, 30) << 18 << true << true << false << red;
    QTest::newRow("inputs") << "Inputs" << QPoint(700, 190) << 20 << true << false << false
                            << black;
    QTest::newRow("caption") << "Ts_in(°C):" << QPoint(700, 330) << 15 << true << false << false
                             << black;
    QTest::newRow("conductivity") << "k_wall = 1 W/m K" << QPoint(150, 70) << 14 << true << false
                                  << false << black;
    QTest::newRow("developed by") << "Developed by:" << QPoint(850, 75) << 12 << false << false
                                  << true << black;
}

void MainWindowTest::labelsHaveTheirFontsAndColours()
{
    QFETCH(QString, text);
    QFETCH(QPoint, at);
    QFETCH(int, points);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(bool, underline);
    QFETCH(QColor, colour);
    QLabel* label = labelWithText(*window_, text);
    QVERIFY(label);
    QCOMPARE(label->pos(), at);
    const QFontInfo font(label->font());
    // QFontInfo reports the font actually matched, so this fails when the family is missing and
    // another is substituted.
    QVERIFY2(font.family().startsWith(QStringLiteral("Nimbus Roman")), qPrintable(font.family()));
    QCOMPARE(font.pointSize(), points);
    QCOMPARE(font.bold(), bold);
    QCOMPARE(font.italic(), italic);
    // Underline is read from the requested font, not from QFontInfo.
    QCOMPARE(label->font().underline(), underline);
    QCOMPARE(label->palette().color(QPalette::WindowText), colour);
    QCOMPARE(label->palette().color(QPalette::Window), QColor(Qt::white));
    QVERIFY(label->autoFillBackground());
}

void MainWindowTest::creditsLieInsideTheirFrame()
{
    auto* frame = window_->findChild<widgets::Canvas*>(QStringLiteral("C12"));
    QVERIFY(frame);
    QCOMPARE(frame->geometry(), QRect(800, 70, 252, 112));
    // Shrunk by 1 px on every side, the frame's inside excludes its border.
    const QRect inside = frame->geometry().adjusted(1, 1, -1, -1);
    int credits = 0;
    for (QLabel* label : window_->findChildren<QLabel*>()) {
        // Credit labels are recognised only by their x of 850, and exactly four must be found.
        if (label->x() != 850)
            continue;
        ++credits;
        QVERIFY2(inside.contains(label->geometry()), qPrintable(label->text()));
    }
    QCOMPARE(credits, 4);
    QVERIFY(labelWithText(*window_, QStringLiteral("Email:- wallheat@example.org")));

    const QImage image = grab();
    // 800 + 252 − 1 = 1051 and 70 + 112 − 1 = 181 are the frame's last column and row. Left, right
    // and bottom border pixels are black, and one pixel inside the left border is white.
    QCOMPARE(image.pixelColor(800, 120), QColor(Qt::black));
    QCOMPARE(image.pixelColor(1051, 120), QColor(Qt::black));
    QCOMPARE(image.pixelColor(900, 181), QColor(Qt::black));
    QCOMPARE(image.pixelColor(801, 120), QColor(Qt::white));
}

void MainWindowTest::captionCharactersHaveGlyphs()
{
    // The first QLabel's font stands for the font every caption uses.
    const QFontMetrics metrics(window_->findChild<QLabel*>()->font());
    for (const char* caption : {"Tₛ_ᵢₙ", "Qₜₒₜ(W)", "Tₛ_ₒᵤₜ", "kₐᵢᵣ", "T∞", "ϵ", "°", "²"}) {
        const QString text = QString::fromUtf8(caption);
        for (char32_t c : text.toUcs4())
            QVERIFY2(metrics.inFontUcs4(c), qPrintable(QString::number(c, 16)));
    }
    // Guards against metrics that would claim every code point and so pass the loop above.
    QVERIFY(!metrics.inFontUcs4(0xE000)); // a private-use point has no glyph anywhere
}

void MainWindowTest::insideArrowCrossesTheSeam()
{
    const QImage image = grab();
    // Clear just left of the shaft, then dark at every second pixel from 112 to 206, then light
    // past the head at 214.
    QVERIFY(!darkNear(image, QPoint(106, 280)));
    for (int x = 112; x <= 206; x += 2)
        QVERIFY2(isDark(image.pixel(x, 280)), qPrintable(QString::number(x)));
    // The head's two strokes meet at x = 210.
    QVERIFY(darkNear(image, QPoint(202, 268)));
    QVERIFY(darkNear(image, QPoint(202, 292)));
    QVERIFY(!isDark(image.pixel(214, 280)));
}

void MainWindowTest::outsideArrowsReachTheirTips()
{
    const QImage image = grab();
    // C3 starts at (350, 100): tips at (40, 80), (50, 180) and (40, 280) of the canvas.
    for (QPoint tip : {QPoint(389, 181), QPoint(398, 280), QPoint(389, 378)})
        QVERIFY2(darkNear(image, tip),
                 qPrintable(QStringLiteral("%1,%2").arg(tip.x()).arg(tip.y())));
    // Points a few pixels past each tip must be clear, so no arrow overshoots.
    for (QPoint beyond : {QPoint(394, 172), QPoint(404, 280), QPoint(394, 388)})
        QVERIFY(!darkNear(image, beyond));
}

void MainWindowTest::bricksShowInsideTheWallCanvas()
{
    const QImage image = grab();
    int bricks = 0;
    // A 7-pixel grid gives 26 columns from 160 to 335 and 40 rows from 110 to 383, 1040 samples,
    // of which more than 200 must be brick.
    for (int y = 110; y < 390; y += 7)
        for (int x = 160; x < 340; x += 7)
            bricks += isBrick(image.pixel(x, y));
    QVERIFY(bricks > 200);
    // The picture starts one pixel in: the leftmost column is the canvas's own colour.
    for (int y = 110; y < 390; y += 20)
        if (y < 260 || y > 300)
            QCOMPARE(image.pixelColor(150, y), widgets::Canvas::defaultBackground());
    // Column 151 may be brick or a light mortar pixel, but not a dark stroke.
    QVERIFY(isBrick(image.pixel(151, 120)) || !isDark(image.pixel(151, 120)));
}

void MainWindowTest::nothingComputedBeforeSolve()
{
    for (QLabel* label : window_->findChildren<QLabel*>()) {
        bool isNumber = false;
        // A label whose whole text parses as a number would be a result shown before SOLVE.
        label->text().toDouble(&isNumber);
        QVERIFY2(!isNumber, qPrintable(label->text()));
    }
}

void MainWindowTest::solveWritesTheSurfaceTemperature()
{
    // Spaces around 25 and the exponent form 1e2 are accepted, the answer is printed at full
    // precision, and the entry keeps its text as typed.
    type(QStringLiteral(" 25 "), QStringLiteral("0.9"), QStringLiteral("1e2"));
    CapturedStreams out;
    QTest::mouseClick(w_->ui.solve, Qt::LeftButton);
    QCOMPARE(out.out(), std::string("74.91000000000003\n"));
    QCOMPARE(entry(1)->text(), QStringLiteral(" 25 "));
}

void MainWindowTest::badEntryWritesNothing()
{
    type(QStringLiteral("25"), QStringLiteral("abc"), QStringLiteral("100"));
    // An unparsable emissivity prints nothing and leaves the entry's text unchanged.
    CapturedStreams out;
    QTest::mouseClick(w_->ui.solve, Qt::LeftButton);
    QCOMPARE(out.out(), std::string());
    QCOMPARE(entry(2)->text(), QStringLiteral("abc"));
}

void MainWindowTest::returnInAnEntrySolves()
{
    type(QStringLiteral("20"), QStringLiteral("0.8"), QStringLiteral("40"));
    CapturedStreams out;
    // Return in the third entry and keypad Enter in the first each solve once, so the answer is
    // printed twice.
    QTest::keyClick(entry(3), Qt::Key_Return);
    QTest::keyClick(entry(1), Qt::Key_Enter);
    QCOMPARE(out.out(), std::string("31.110000000000014\n31.110000000000014\n"));
}

void MainWindowTest::keyboardOrder()
{
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_));
    // Focus starts in the first entry, and Tab cycles through the other two entries and SOLVE back
    // to it.
    QCOMPARE(QApplication::focusWidget(), entry(1));
    QWidget* expected[] = {entry(2), entry(3), w_->ui.solve, entry(1)};
    for (QWidget* next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
}

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
