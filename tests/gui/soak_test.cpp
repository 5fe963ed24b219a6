/*
 * Presses the main window's solve button ten thousand times, filling its three entries from a
 * fixed table of twenty cases. After each press it flushes pending deletions and processes events.
 * After the first full round it records the count of live widgets and the resident memory as a
 * baseline. At the end the widget count must equal that baseline exactly, and resident memory may
 * grow by less than 1 MiB. The memory check is skipped under AddressSanitizer.
 */
#include "window_fixture.h"

#include <QApplication>
#include <QtTest>

#include <unistd.h>

#include <fstream>

namespace {

// Resident memory in bytes, as the kernel counts it.
long residentBytes()
{
    // The second field of /proc/self/statm is the resident size in pages, which is why it is
    // multiplied by the page size. If the file can't be read, both values stay 0 and the result is
    // 0.
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// A success between every two failures, each cause and an invalid entry in turn.
const QStringList presses[] = {
    {"25", "0.9", "100"},    {"25", "abc", "100"},
    {"20", "0.8", "40"},     {"25", "0.9", "1e999"},
    {"25", "0.9", "100"},    {"-182", "0.9", "20"},
    {"0.001", "0.9", "0"},   {"-136.5", "0.9", "20"},
    {"25", "0", "100"},      {"1e154", "0.9", "20"},
    {"400", "0.4", "1025"},  {"0", "0.9", "100"},
    {"25", "0.9", "10"},     {"250", "0.9", "550"},
    {"-150", "0.9", "20"},   {"300", "0.9", "310"},
    {"25", "0.57555", "90"}, {"273", "0", "1.7976931348623157e308"},
    {"10", "0.9", "59"},     {"", "", ""},
};

} // namespace

class SoakTest : public QObject {
    Q_OBJECT

private slots:
    void tenThousandPressesLeaveNoTrace();
};

void SoakTest::tenThousandPressesLeaveNoTrace()
{
    WindowFixture w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window()));
    qsizetype widgetsAfterFirst = 0;
    long residentAfterFirst = 0;
    constexpr int pressCount = 10'000;
    for (int i = 0; i < pressCount; ++i) {
        // The table has twenty cases, so ten thousand presses make five hundred full rounds.
        const QStringList& texts = presses[i % std::size(presses)];
        for (int n = 0; n < 3; ++n)
            w.ui.entries[n]->setText(texts[n]);
        w.ui.solve->click();
        // processEvents alone does not run deleteLater deletions posted at this loop level, so
        // they are sent explicitly; otherwise widgets scheduled for deletion would still count.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        // This is index 19, the last case of the first round.
        if (i == std::size(presses) - 1) {
            // One full round first, so that every kind of widget and message has been made once.
            widgetsAfterFirst = QApplication::allWidgets().size();
            residentAfterFirst = residentBytes();
        }
        // Clearing this every press keeps whatever the fixture collects in its streams from adding
        // to the memory that is measured.
        w.streams.clear();
    }

    const qsizetype widgets = QApplication::allWidgets().size();
    const long growth = residentBytes() - residentAfterFirst;
    qInfo("widgets after the first round: %lld, after %d presses: %lld; resident memory grew by "
          "%ld KiB",
          static_cast<long long>(widgetsAfterFirst), pressCount, static_cast<long long>(widgets),
          growth / 1024);
    QCOMPARE(widgets, widgetsAfterFirst);
#if defined(__SANITIZE_ADDRESS__)
    qInfo("memory growth not checked: AddressSanitizer holds freed memory in quarantine");
#else
    QVERIFY(growth < 1024 * 1024);
#endif
}

QTEST_MAIN(SoakTest)
#include "soak_test.moc"
