/*
 * Checks the main window at a device pixel ratio of 2: widgets keep their logical geometry while
 * the grabbed image holds twice the pixels each way. initTestCase builds and solves one window and
 * grabs it once; the other slots read that shared grab_ or the window's widgets, and
 * cleanupTestCase destroys the fixture.
 */
#include "window_fixture.h"

#include "text/shown_results.h"

#include <QImage>
#include <QtTest>

#include <memory>

// Run with QT_SCALE_FACTOR=2: the window at a device pixel ratio of 2.
class HiDpiTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void widgetsKeepTheirLogicalGeometry();
    void grabHasDevicePixels();
    void thinLinesStaySharp();
    void bricksAreDrawnAtDeviceResolution();

private:
    std::unique_ptr<WindowFixture> w_;
    QWidget* window_ = nullptr;
    QImage grab_;
};

void HiDpiTest::initTestCase()
{
    w_ = std::make_unique<WindowFixture>();
    window_ = &w_->window();
    QVERIFY(QTest::qWaitForWindowExposed(window_));
    // Stops the case when the scale factor is not 2, rather than testing the layout at ratio 1.
    QCOMPARE(window_->devicePixelRatio(), 2.0);
    w_->press(QStringLiteral("25"), QStringLiteral("0.9"), QStringLiteral("100"));
    grab_ = window_->grab().toImage();
}

void HiDpiTest::cleanupTestCase()
{
    w_.reset();
}

void HiDpiTest::widgetsKeepTheirLogicalGeometry()
{
    QCOMPARE(window_->size(), QSize(1290, 750));
    QCOMPARE(window_->findChild<QWidget*>(QStringLiteral("C1"))->geometry(),
             QRect(150, 100, 200, 300));
    QCOMPARE(window_->findChild<QWidget*>(QStringLiteral("C12"))->geometry(),
             QRect(800, 70, 252, 112));
    QCOMPARE(w_->entry(1)->pos(), QPoint(990, 250));
    QCOMPARE(w_->ui.solve->pos(), QPoint(950, 330));
    QCOMPARE(w_->value(text::Quantity::Q_total, results::Place::Schematic)->pos(),
             QPoint(270, 219));
}

void HiDpiTest::grabHasDevicePixels()
{
    // 1290 × 750 logical pixels, doubled.
    QCOMPARE(grab_.size(), QSize(2580, 1500));
}

void HiDpiTest::thinLinesStaySharp()
{
    // The fraction bar of the conduction column: a 1 px line at y = 662, x = 47..115.
    int black = 0;
    // Device rows 1316 to 1331 are logical rows 658 to 665, around y = 662. A 1 px logical line
    // covers 2 device rows, so exactly two samples are black.
    for (int y = 1316; y < 1332; ++y) {
        const QColor c = grab_.pixelColor(2 * 80, y);
        if (c == QColor(Qt::black))
            ++black;
        else
            QCOMPARE(c, QColor(Qt::white)); // no grey: the line is not smeared
    }
    QCOMPARE(black, 2);
}

void HiDpiTest::bricksAreDrawnAtDeviceResolution()
{
    // The picture's top-left is at C1's (1, 0), window (151, 100): device (302, 200).
    const QImage dense(QStringLiteral(":/schematic/assets/brick-wall@2x.png"));
    QVERIFY(!dense.isNull());
    int differing = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x)
            differing += grab_.pixel(302 + x, 200 + y) != dense.pixel(x, y);
    QCOMPARE(differing, 0);
}

QTEST_MAIN(HiDpiTest)
#include "hidpi_test.moc"
