#include "captured_streams.h"

#include "app/entries.h"
#include "app/main_window.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <memory>
#include <vector>

namespace {

std::vector<std::pair<QObject*, QAccessible::Event>> accessibleEvents;

void recordAccessibleEvent(QAccessibleEvent* event)
{
    accessibleEvents.emplace_back(event->object(), event->type());
}

} // namespace

class DesktopTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void entriesAreLabelledByTheirCaptions();
    void valuesSayWhatTheyAre_data();
    void valuesSayWhatTheyAre();
    void failureLineIsAnnounced();
    void shortcutCopiesWhatTheWindowShows();
    void nothingToCopyWithoutResults();

private:
    void press(const QString& a, const QString& b, const QString& c)
    {
        const QString texts[] = {a, b, c};
        for (int n = 0; n < 3; ++n)
            entry(n + 1)->setText(texts[n]);
        CapturedStreams quiet;
        QTest::mouseClick(window_->findChild<QPushButton*>(QStringLiteral("button1")), Qt::LeftButton);
    }
    QLineEdit* entry(int n) const
    {
        return window_->findChild<QLineEdit*>(QStringLiteral("entry%1").arg(n));
    }
    QAction* copyAction() const { return window_->findChild<QAction*>(QStringLiteral("copyResults")); }

    std::unique_ptr<QWidget> window_;
};

void DesktopTest::init()
{
    window_ = app::buildMainWindow();
    window_->show();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    QGuiApplication::clipboard()->clear();
}

void DesktopTest::cleanup()
{
    QAccessible::installUpdateHandler(nullptr);
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false);
    window_.reset();
}

void DesktopTest::entriesAreLabelledByTheirCaptions()
{
    for (int n = 1; n <= 3; ++n) {
        QAccessibleInterface* field = QAccessible::queryAccessibleInterface(entry(n));
        QVERIFY(field);
        QCOMPARE(field->text(QAccessible::Name), app::entryName(n));
        const auto labels = field->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.front().first->text(QAccessible::Name), app::entryCaption(n));
    }
}

// Each value label reads as its quantity, value and unit, after every press.
void DesktopTest::valuesSayWhatTheyAre_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("25, 0.9, 100") << QStringList{"25", "0.9", "100"} << QStringList{
        "Total heat flow: 500.81 W", "Radiative heat flow: 305.46 W", "Convective heat flow: 193.85 W",
        "Conductive heat flow: 1.5 W", "Share of conduction in the total: 0.003",
        "Convection coefficient h_nc: 3.88 W/m²K", "Radiation coefficient h_rad: 6.12 W/m²K",
        "Outside surface temperature Ts_out: 74.91 °C"};
    QTest::newRow("10, 0.5, 60") << QStringList{"10", "0.5", "60"} << QStringList{
        "Total heat flow: 257.69 W", "Radiative heat flow: 119.66 W", "Convective heat flow: 136.71 W",
        "Conductive heat flow: 1.32 W", "Share of conduction in the total: 0.0051",
        "Convection coefficient h_nc: 3.1 W/m²K", "Radiation coefficient h_rad: 2.71 W/m²K",
        "Outside surface temperature Ts_out: 54.16 °C"};
}

void DesktopTest::valuesSayWhatTheyAre()
{
    QFETCH(QStringList, entries);
    QFETCH(QStringList, names);
    // A press before: the names follow each press, not only the first.
    press("30", "0.5", "80");
    press(entries[0], entries[1], entries[2]);
    const int rows[] = {1, 2, 3, 4, 12, 15, 25, 35};
    for (int i = 0; i < 8; ++i) {
        auto* label = window_->findChild<QLabel*>(QStringLiteral("result%1").arg(rows[i]));
        QVERIFY(label);
        QAccessibleInterface* value = QAccessible::queryAccessibleInterface(label);
        QCOMPARE(value->text(QAccessible::Name), names[i]);
    }
}

void DesktopTest::failureLineIsAnnounced()
{
    accessibleEvents.clear();
    QAccessible::installUpdateHandler(recordAccessibleEvent);
    // As when a screen reader is running: the platform then passes events on.
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
    for (const char* emissivity : {"1,5", "abc"}) {
        press("25", emissivity, "100");
        auto* line = window_->findChild<QLabel*>(QStringLiteral("statusLine"));
        QVERIFY(line);
        // AT-SPI on Qt 6.4 drops Alert events: a notification that starts showing is what it carries.
        QAccessibleInterface* announced = QAccessible::queryAccessibleInterface(line);
        QCOMPARE(announced->role(), QAccessible::Notification);
        QCOMPARE(announced->text(QAccessible::Name), line->text());
        const bool shown = std::any_of(accessibleEvents.begin(), accessibleEvents.end(), [line](const auto& e) {
            return e.first == line && e.second == QAccessible::ObjectShow;
        });
        QVERIFY(shown);
        accessibleEvents.clear();
    }
}

void DesktopTest::shortcutCopiesWhatTheWindowShows()
{
    QCOMPARE(window_->contextMenuPolicy(), Qt::ActionsContextMenu);
    QVERIFY(window_->actions().contains(copyAction()));
    press(" 25 ", "0.9", "1e2");
    QVERIFY(copyAction()->isEnabled());
    QTest::keyClick(entry(1), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QString::fromUtf8("Ambient Temprature, T∞ (°C)\t25\n"
                               "Emissivity of the wall, ϵ\t0.9\n"
                               "Ts_in(°C)\t1e2\n"
                               "Outside surface temperature Ts_out (°C)\t74.91\n"
                               "Conductive heat flow (W)\t1.5\n"
                               "Convective heat flow (W)\t193.85\n"
                               "Radiative heat flow (W)\t305.46\n"
                               "Total heat flow (W)\t500.81\n"
                               "Share of conduction in the total\t0.003\n"
                               "Share of convection in the total\t0.3871\n"
                               "Share of radiation in the total\t0.6099\n"
                               "Convection coefficient h_nc (W/m²K)\t3.88\n"
                               "Radiation coefficient h_rad (W/m²K)\t6.12\n"));

    // Entries edited after the press do not change what was computed.
    entry(1)->setText(QStringLiteral("40"));
    QTest::keyClick(window_.get(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(QGuiApplication::clipboard()->text().startsWith(QString::fromUtf8("Ambient Temprature, T∞ (°C)\t25\n")));
}

void DesktopTest::nothingToCopyWithoutResults()
{
    QVERIFY(!copyAction()->isEnabled());
    press("25", "0.9", "100");
    press("25", "abc", "100");
    QVERIFY(!copyAction()->isEnabled());
    QTest::keyClick(window_.get(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString());
}

QTEST_MAIN(DesktopTest)
#include "desktop_test.moc"
