// A label fitted to its text takes the size Qt's own adjustSize() gives it.
#include "widgets/font_string.h"
#include "widgets/label.h"

#include <QLabel>
#include <QTest>

// Each row sets up two labels the same way. One is sized by QLabel::adjustSize() and the other by
// widgets::fitLabel, and the row passes only when both end at the same size.
class FitLabelTest : public QObject {
    Q_OBJECT

private slots:
    void takesTheSizeQtGives_data();
    void takesTheSizeQtGives();
};

void FitLabelTest::takesTheSizeQtGives_data()
{
    QTest::addColumn<QString>("font");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("margin");
    QTest::addColumn<int>("format"); // Qt::TextFormat
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<QSize>("minimum");
    // A widget's resize() never goes below its minimum size. Every row but "held to a minimum"
    // uses 0 × 0, so that one 120 × 40 row checks that fitLabel keeps the bound as adjustSize
    // does.
    const QSize none(0, 0);
    QTest::newRow("a value") << "times 14 bold" << "74.91" << 1 << int(Qt::AutoText) << false
                             << none;
    QTest::newRow("a negative zero") << "times 18 bold" << "-0.0" << 1 << int(Qt::AutoText)
                                     << false << none;
    QTest::newRow("no text") << "times 14 bold" << "" << 1 << int(Qt::AutoText) << false << none;
    QTest::newRow("symbols another face supplies")
        << "times 15 bold" << QString::fromUtf8("Ambient Temprature, T∞ (°C) : ϵ h_rad") << 1
        << int(Qt::AutoText) << false << none;
    QTest::newRow("a long entry") << "times 12" << QString(1000, u'9') << 1 << int(Qt::AutoText)
                                  << false << none;
    QTest::newRow("two lines, centred") << "times 20 bold" << "Q_total\n= 500.81 W" << 1
                                        << int(Qt::AutoText) << false << none;
    QTest::newRow("a tab") << "times 10" << "Ts_out\t74.91" << 1 << int(Qt::PlainText) << false
                           << none;
    QTest::newRow("no margin, underlined") << "times 12 underline" << "Heat flows" << 0
                                           << int(Qt::PlainText) << false << none;
    QTest::newRow("a wide margin") << "times 9" << "notice" << 7 << int(Qt::PlainText) << false
                                   << none;
    QTest::newRow("held to a minimum") << "times 14 bold" << "1.5" << 1 << int(Qt::AutoText)
                                       << false << QSize(120, 40);
    QTest::newRow("rich text") << "times 14 bold" << "<b>h</b><sub>nc</sub>" << 1
                               << int(Qt::AutoText) << false << none;
    QTest::newRow("word wrap")
        << "times 12"
        << "The iteration stopped after 1 pass at 74.91 °C, where the wall conducts 250.9 W "
           "and the surface gives off 500.81 W."
        << 1 << int(Qt::PlainText) << true << none;
}

void FitLabelTest::takesTheSizeQtGives()
{
    QFETCH(QString, font);
    QFETCH(QString, text);
    QFETCH(int, margin);
    QFETCH(int, format);
    QFETCH(bool, wrap);
    QFETCH(QSize, minimum);
    QWidget window;
    QLabel byQt(&window);
    QLabel fitted(&window);
    // Both labels get every setting in the same order, with the text last. Each fitting method
    // therefore works from the final font, format, margin, wrap and minimum.
    for (QLabel* label : {&byQt, &fitted}) {
        label->setFont(widgets::fontFromString(font.toStdString()));
        label->setTextFormat(static_cast<Qt::TextFormat>(format));
        label->setAlignment(Qt::AlignCenter);
        label->setMargin(margin);
        label->setWordWrap(wrap);
        label->setMinimumSize(minimum);
        // The 3 × 3 start is a size the last check can tell apart from a fitted one, so a fitLabel
        // that does nothing cannot pass merely because adjustSize also left the label alone.
        label->resize(3, 3);
        label->setText(text);
    }
    // adjustSize() is the reference, and fitLabel must reach the same width and height by its own
    // route, margins and alignment included.
    byQt.adjustSize();
    widgets::fitLabel(&fitted);
    QCOMPARE(fitted.size(), byQt.size());
    QVERIFY(fitted.size() != QSize(3, 3)); // it was sized, not left as it was
}

QTEST_MAIN(FitLabelTest)
#include "fit_label_test.moc"
