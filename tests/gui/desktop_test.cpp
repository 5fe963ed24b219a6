/*
 * Qt Test suite that drives the heat-flow desktop window through a WindowFixture, which init
 * builds fresh for each test and cleanup destroys. The tests check accessible names and label
 * relations, notifications seen through recorded accessibility events, and the Ctrl+Shift+C copy
 * as plain text and as an HTML table. They also check what the window says when copy or report is
 * unavailable, and the Tab order of a separately built window inside a scrolling shell. The tests
 * share the accessibleEvents list, filled by an update handler that only the announcement tests
 * install, and the clipboard, which init clears so each comparison sees only that test's copy.
 */
#include "window_fixture.h"

#include "text/shown_results.h"

#include "widgets/scrolled_window.h"
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QRegularExpression>

#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Object and event-type pairs, in arrival order. The objects are only compared by pointer, never
// dereferenced, so a test can clear the list between steps and look for one label's ObjectShow.
std::vector<std::pair<QObject*, QAccessible::Event>> accessibleEvents;

// Installed as the QAccessible update handler, it copies just the pointer and the type, so nothing
// refers to the event after the call returns.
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
    void everyTabStopShowsItsFocusAndActs();
    // Each _data slot adds rows; QtTest runs the slot of the same name once per row, and QFETCH
    // reads that row's columns.
    void valuesSayWhatTheyAre_data();
    void valuesSayWhatTheyAre();
    void failureLineIsAnnounced();
    void noticeLineIsAnnounced();
    void shortcutCopiesWhatTheWindowShows();
    void copyEndsWithTheBalanceAndTheNotices_data();
    void copyEndsWithTheBalanceAndTheNotices();
    void copiedTableHasBothAnswersSideBySide_data();
    void copiedTableHasBothAnswersSideBySide();
    void nothingToCopyWithoutResults();
    void unavailableActionsSayWhyByTheirKeys_data();
    void unavailableActionsSayWhyByTheirKeys();

private:
    // Hands the three entry texts to the fixture, in the order ambient, emissivity, inside
    // temperature, as the tests' data rows list them.
    void press(const QString& a, const QString& b, const QString& c) { w_->press(a, b, c); }
    QLineEdit* entry(int n) const { return w_->entry(n); }
    QAction* copyAction() const { return w_->ui.copyResults; }

    // Owns the window under test; window_ points into it and is valid only until cleanup resets
    // w_.
    std::unique_ptr<WindowFixture> w_;
    QWidget* window_ = nullptr;
};

void DesktopTest::init()
{
    w_ = std::make_unique<WindowFixture>();
    window_ = &w_->window();
    // Key clicks reach the focused widget only once the window is active, so a test that starts
    // earlier could lose its keys.
    QVERIFY(QTest::qWaitForWindowActive(window_));
    // Several tests compare the clipboard with an empty string or with a fresh copy, which needs
    // it empty at the start.
    QGuiApplication::clipboard()->clear();
}

void DesktopTest::cleanup()
{
    // The handler and platform accessibility go first, so events raised while the window is
    // destroyed are not recorded, and the next test starts with accessibility inactive.
    QAccessible::installUpdateHandler(nullptr);
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false);
    w_.reset();
}

void DesktopTest::entriesAreLabelledByTheirCaptions()
{
    // Entries are numbered from 1 in the fixture, while entryWords is indexed from 0, hence n - 1.
    for (int n = 1; n <= 3; ++n) {
        QAccessibleInterface* field = QAccessible::queryAccessibleInterface(entry(n));
        QVERIFY(field);
        QCOMPARE(field->text(QAccessible::Name), QString::fromUtf8(entryWords[n - 1].name));
        const auto labels = field->relations(QAccessible::Label);
        // Exactly one Label relation; its first member is the caption's interface, whose name must
        // be the caption text.
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.front().first->text(QAccessible::Name),
                 QString::fromUtf8(entryWords[n - 1].caption));
    }
}

// Each value label reads as its quantity, value and unit, after every press.
void DesktopTest::valuesSayWhatTheyAre_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("names");
    // Row one: the three flows add to the total, 305.46 + 193.85 + 1.5 = 500.81 W, and the share
    // is 1.5 / 500.81 = 0.002995, shown rounded as 0.003.
    QTest::newRow("25, 0.9, 100") << QStringList{"25", "0.9", "100"}
                                  << QStringList{"Total heat flow: 500.81 W",
                                                 "Radiative heat flow: 305.46 W",
                                                 "Convective heat flow: 193.85 W",
                                                 "Conductive heat flow: 1.5 W",
                                                 "Share of conduction in the total: 0.003",
                                                 "Convection coefficient h_nc: 3.88 W/m²K",
                                                 "Radiation coefficient h_rad: 6.12 W/m²K",
                                                 "Outside surface temperature Ts_out: 74.91 °C"};
    // Row two: 119.66 + 136.71 + 1.32 = 257.69 W, and the share of conduction is 1.32 / 257.69 =
    // 0.00512, shown as 0.0051.
    QTest::newRow("10, 0.5, 60") << QStringList{"10", "0.5", "60"}
                                 << QStringList{"Total heat flow: 257.69 W",
                                                "Radiative heat flow: 119.66 W",
                                                "Convective heat flow: 136.71 W",
                                                "Conductive heat flow: 1.32 W",
                                                "Share of conduction in the total: 0.0051",
                                                "Convection coefficient h_nc: 3.1 W/m²K",
                                                "Radiation coefficient h_rad: 2.71 W/m²K",
                                                "Outside surface temperature Ts_out: 54.16 °C"};
}

void DesktopTest::valuesSayWhatTheyAre()
{
    QFETCH(QStringList, entries);
    QFETCH(QStringList, names);
    // A press before: the names follow each press, not only the first.
    press("30", "0.5", "80");
    press(entries[0], entries[1], entries[2]);
    using results::Place;
    using text::Quantity;
    // Pairs each quantity with the place its label sits in the window, in the same order as the
    // names column, so index i matches names[i].
    const std::pair<Quantity, Place> shown[] = {
        {Quantity::Q_total, Place::Schematic}, {Quantity::Q_rad, Place::Schematic},
        {Quantity::Q_conv, Place::Schematic},  {Quantity::Q_cond, Place::Schematic},
        {Quantity::share_cond, Place::Column}, {Quantity::h_nc, Place::Column},
        {Quantity::h_rad, Place::Column},      {Quantity::Ts_out, Place::Sentence},
    };
    // Eight is the length of both shown and names.
    for (int i = 0; i < 8; ++i) {
        QLabel* label = w_->value(shown[i].first, shown[i].second);
        QVERIFY(label);
        QAccessibleInterface* value = QAccessible::queryAccessibleInterface(label);
        QCOMPARE(value->text(QAccessible::Name), names[i]);
    }
}

void DesktopTest::failureLineIsAnnounced()
{
    // Cleared before the handler is installed, so only events from this test's presses are
    // searched.
    accessibleEvents.clear();
    QAccessible::installUpdateHandler(recordAccessibleEvent);
    // As when a screen reader is running: the platform then passes events on.
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
    // Both emissivities are expected to fail. The list is cleared after each, so the second
    // failure must raise its own ObjectShow rather than pass on the first one's.
    for (const char* emissivity : {"1,5", "abc"}) {
        press("25", emissivity, "100");
        QLabel* line = w_->statusLine();
        QVERIFY(line);
        // AT-SPI on Qt 6.4 drops Alert events: a notification that starts showing is what it
        // carries.
        QAccessibleInterface* announced = QAccessible::queryAccessibleInterface(line);
        // The failure must be exposed as a notification whose name is exactly the text on screen.
        QCOMPARE(announced->role(), QAccessible::Notification);
        QCOMPARE(announced->text(QAccessible::Name), line->text());
        // Matches by pointer on this status line only, so a show event from any other widget does
        // not count.
        const bool shown = std::any_of(accessibleEvents.begin(), accessibleEvents.end(),
                                       [line](const auto& e) {
                                           return e.first == line
                                                  && e.second == QAccessible::ObjectShow;
                                       });
        QVERIFY(shown);
        accessibleEvents.clear();
    }
}

// Each change of what the notice line says is a new notification, as each failure is.
void DesktopTest::noticeLineIsAnnounced()
{
    accessibleEvents.clear();
    QAccessible::installUpdateHandler(recordAccessibleEvent);
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
    // The notice checked in the first step comes from this press, since that step types nothing.
    press("25", "0.9", "100");
    const QString notice = QString::fromUtf8(
        "The iteration stopped after 1 pass at 74.91 °C, where the wall conducts 250.9 W and the "
        "surface gives off 500.81 W; the wall's energy balance closes at 60.97 °C with 390.29 W.");
    const QString edited = QString::fromUtf8(
        "The entries have changed since the last SOLVE: these results are for its entries "
        "(Ambient Temprature, T∞ (°C) = 25; Emissivity of the wall, ϵ = 0.9; Ts_in(°C) = 100). "
        "Press SOLVE for the entries as they stand. ");
    // The press, an edit of the ambient entry, and the edit taken back ("\b": Backspace).
    const std::pair<const char*, QString> steps[] = {{"", notice},
                                                     {"5", edited + notice},
                                                     {"\b", notice}};
    // Each step must both set the line's name and raise a fresh ObjectShow. The list is cleared
    // after every step, so taking the edit back must announce the plain notice again.
    for (const auto& [typed, said] : steps) {
        QTest::keyClicks(entry(1), QString::fromLatin1(typed));
        QLabel* line = w_->noticeLine();
        QVERIFY(line);
        QAccessibleInterface* announced = QAccessible::queryAccessibleInterface(line);
        QCOMPARE(announced->role(), QAccessible::Notification);
        QCOMPARE(announced->text(QAccessible::Name), said);
        const bool shown = std::any_of(accessibleEvents.begin(), accessibleEvents.end(),
                                       [line](const auto& e) {
                                           return e.first == line
                                                  && e.second == QAccessible::ObjectShow;
                                       });
        QVERIFY(shown);
        accessibleEvents.clear();
    }
}

void DesktopTest::shortcutCopiesWhatTheWindowShows()
{
    // The copy action must be reachable from the window's context menu, which lists the window's
    // actions.
    QCOMPARE(window_->contextMenuPolicy(), Qt::ActionsContextMenu);
    QVERIFY(window_->actions().contains(copyAction()));
    // The entries are padded and written in exponent form, yet the results match the 25, 0.9, 100
    // row: 74.91 °C and 500.81 W. The copy keeps 1e2 as typed but shows 25 without the spaces.
    press(" 25 ", "0.9", "1e2");
    QVERIFY(copyAction()->isEnabled());
    // Sent to the entry, so the shortcut has to work while an entry has the focus.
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
                               "Radiation coefficient h_rad (W/m²K)\t6.12\n"
                               "Heat conducted through the wall at Ts_out (W)\t250.9\n"
                               "Surface temperature at which the wall's energy balance closes "
                               "(°C)\t60.97\n"
                               "Heat through the wall where the balance closes (W)\t390.29\n"
                               "Notice\tThe iteration stopped after 1 pass at 74.91 °C, where "
                               "the wall conducts 250.9 W and the surface gives off 500.81 W; the "
                               "wall's energy balance closes at 60.97 °C with 390.29 W.\n"));
    const QString copied = QGuiApplication::clipboard()->text();

    // Entries edited after the press do not change what was computed, nor add to it.
    entry(1)->setText(QStringLiteral("40"));
    // Emptied first, so the comparison proves that a second copy was made and that it matches the
    // first.
    QGuiApplication::clipboard()->clear();
    // This time the key goes to the window itself rather than to an entry.
    QTest::keyClick(window_, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), copied);
}

// After the results: the balance's figures that apply, then a line for each notice.
void DesktopTest::copyEndsWithTheBalanceAndTheNotices_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("tail");
    // With no notice, the tail ends at the balance's last figure.
    QTest::newRow("no notice")
        << QStringList{"20", "0.8", "40"}
        << QString::fromUtf8("Radiation coefficient h_rad (W/m²K)\t4.83\n"
                             "Heat conducted through the wall at Ts_out (W)\t88.9\n"
                             "Surface temperature at which the wall's energy balance closes "
                             "(°C)\t31.19\n"
                             "Heat through the wall where the balance closes (W)\t88.09\n");
    // The second notice's 30.24 K is the surface's 470.24 °C less the inside's 440 °C.
    QTest::newRow("two notices")
        << QStringList{"400", "0.4", "440"}
        << QString::fromUtf8(
               "Radiation coefficient h_rad (W/m²K)\t27.11\n"
               "Heat conducted through the wall at Ts_out (W)\t-302.4\n"
               "Surface temperature at which the wall's energy balance closes (°C)\t409.81\n"
               "Heat through the wall where the balance closes (W)\t301.92\n"
               "Notice\tThe iteration stopped after 3 passes at 470.24 °C, where the wall "
               "conducts -302.4 W and the surface gives off 2393.48 W; the wall's energy balance "
               "closes at 409.81 °C with 301.92 W.\n"
               "Notice\tThe surface lies 30.24 K above the inside, outside the range from the air "
               "to the inside, within the iteration's tolerance.\n");
    // When the balance does not close, its two figures are absent and a notice says so instead.
    QTest::newRow("no balance")
        << QStringList{"-272", "-5", "100"}
        << QString::fromUtf8("Radiation coefficient h_rad (W/m²K)\t-2.36\n"
                             "Heat conducted through the wall at Ts_out (W)\t1804.9\n"
                             "Notice\tThe emissivity -5 lies outside 0 to 1: no real surface "
                             "has it.\n"
                             "Notice\tThe wall's energy balance does not close between the air "
                             "and the inside: these results cannot be checked against it.\n");
}

void DesktopTest::copyEndsWithTheBalanceAndTheNotices()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, tail);
    press(entries[0], entries[1], entries[2]);
    QTest::keyClick(window_, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    const QString copied = QGuiApplication::clipboard()->text();
    // The leading newline makes the tail start at the beginning of a line. On failure the whole
    // copy is printed.
    QVERIFY2(copied.endsWith(u'\n' + tail), qPrintable(copied));
}

// The rows of the copy's table, each a list of its cells' texts.
QList<QStringList> tableRows(const QString& html)
{
    QList<QStringList> rows;
    // The lazy match takes each row up to its own closing tag. Without DotMatchesEverything, a row
    // or cell that breaks across lines is not matched.
    const QRegularExpression row(QStringLiteral("<tr>(.*?)</tr>"));
    const QRegularExpression cell(QStringLiteral("<t[dh]>(.*?)</t[dh]>"));
    for (const QRegularExpressionMatch& r : row.globalMatch(html)) {
        QStringList cells;
        for (const QRegularExpressionMatch& c : cell.globalMatch(r.captured(1)))
            cells << c.captured(1)
                         .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
                         .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
                         .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
                         .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        rows << cells;
    }
    return rows;
}

// What pastes a table gets the answer where the balance closes beside the iteration's, its
// notices after the iteration's; the plain text stays the window's.
void DesktopTest::copiedTableHasBothAnswersSideBySide_data()
{
    QTest::addColumn<QStringList>("entries");
    // Rows are checked by membership only, so their order and any extra rows do not matter.
    QTest::addColumn<QList<QStringList>>("rows"); // each among the table's rows
    QTest::addColumn<QStringList>("absent");      // no row's first cell
    const QString heads = QStringLiteral("As the iteration stopped|Where the balance closes");
    // Splitting on '|' keeps empty cells: "Convection correlation||turbulent" gives three cells,
    // the middle one empty.
    const auto row = [](const char* cells) { return QString::fromUtf8(cells).split(u'|'); };
    QTest::newRow("the classic wall")
        << QStringList{"25", "0.9", "100"}
        << QList<QStringList>{QStringList{QString()} + heads.split(u'|'),
                              row("Ambient Temprature, T∞ (°C)|25"),
                              row("Outside surface temperature Ts_out (°C)|74.91|60.97"),
                              row("Total heat flow (W)|500.81|390.29"),
                              row("Conductive heat flow (W)|1.5|1.08"),
                              row("Convective heat flow (W)|193.85|156.81"),
                              row("Radiative heat flow (W)|305.46|232.4"),
                              row("Convection coefficient h_nc (W/m²K)|3.88|4.36"),
                              row("Radiation coefficient h_rad (W/m²K)|6.12|6.46"),
                              row("Convection correlation||turbulent"),
                              row("Surface temperature at which the wall's energy balance closes "
                                  "(°C)|60.97"),
                              row("Notice|The iteration stopped after 1 pass at 74.91 °C, where "
                                  "the wall conducts "
                                  "250.9 W and the surface gives off 500.81 W; the wall's energy "
                                  "balance closes "
                                  "at 60.97 °C with 390.29 W.")}
        << QStringList{"Notice where the balance closes"};
    QTest::newRow("heat into the wall")
        << QStringList{"25", "0.9", "10"}
        << QList<QStringList>{row("Total heat flow (W)|0.0|-67.35"),
                              row("Radiative heat flow (W)|0|-42.82"),
                              row("Notice where the balance closes||Heat flows into the wall: "
                                  "67.35 W at the "
                                  "balance, so the total and the flows are negative.")}
        << QStringList{};
    // The emissivity's notice once, as the iteration's; the balance's own after it.
    QTest::newRow("an unreal emissivity, closing twice")
        << QStringList{"-272", "-5", "100"}
        << QList<QStringList>{row("Notice|The emissivity -5 lies outside 0 to 1: no real surface "
                                  "has it."),
                              row("Notice where the balance closes||The balance also closes at "
                                  "53.74 °C; the "
                                  "answer is the stable one a surface starting at the air's "
                                  "temperature "
                                  "settles at.")}
        << QStringList{};
}

void DesktopTest::copiedTableHasBothAnswersSideBySide()
{
    QFETCH(QStringList, entries);
    QFETCH(QList<QStringList>, rows);
    QFETCH(QStringList, absent);
    press(entries[0], entries[1], entries[2]);
    QTest::keyClick(window_, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    QVERIFY(copied && copied->hasHtml());
    const QList<QStringList> table = tableRows(copied->html());
    for (const QStringList& wanted : rows)
        QVERIFY2(table.contains(wanted), qPrintable(wanted.join(u'|') + u'\n' + copied->html()));
    for (const QStringList& cells : table)
        QVERIFY2(!absent.contains(cells.value(0)), qPrintable(cells.join(u'|')));
    // Counts rows whose last cell is the emissivity notice. It must appear exactly once for the -5
    // row and never for a real emissivity.
    const int notices = static_cast<int>(
        std::count_if(table.begin(), table.end(), [](const QStringList& cells) {
            return cells.last().startsWith(u"The emissivity");
        }));
    QCOMPARE(notices, entries[1] == u"-5" ? 1 : 0);
    // The plain text is the window's summary, with no line of the balance's answer.
    QVERIFY(copied->hasText());
    QVERIFY(!copied->text().contains(QStringLiteral("Where the balance closes")));
    QVERIFY(copied->text().startsWith(QString::fromUtf8("Ambient Temprature, T∞ (°C)\t")));
}

void DesktopTest::nothingToCopyWithoutResults()
{
    // Before any press there are no results, so the action is disabled.
    QVERIFY(!copyAction()->isEnabled());
    press("25", "0.9", "100");
    // A failed press after a good one leaves the action disabled, so the earlier results are no
    // longer offered.
    press("25", "abc", "100");
    QVERIFY(!copyAction()->isEnabled());
    QTest::keyClick(window_, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    // Stays empty because init cleared it and the disabled shortcut copies nothing.
    QCOMPARE(QGuiApplication::clipboard()->text(), QString());
}

void DesktopTest::unavailableActionsSayWhyByTheirKeys_data()
{
    // Stored as int and cast back to Qt::Key when used.
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("entries"); // the SOLVE before the keys; empty: none
    QTest::addColumn<QString>("said");
    const QStringList failing{"25", "abc", "100"};
    QTest::newRow("copy after a failed SOLVE")
        << int(Qt::Key_C) << failing
        << "Copy results: there are no results to copy; the last SOLVE failed.";
    QTest::newRow("report after a failed SOLVE")
        << int(Qt::Key_R) << failing
        << "Save report: there are no results to report; the last SOLVE failed.";
    QTest::newRow("copy before any SOLVE")
        << int(Qt::Key_C) << QStringList()
        << "Copy results: there are no results to copy yet; press SOLVE first.";
    QTest::newRow("report before any SOLVE")
        << int(Qt::Key_R) << QStringList()
        << "Save report: there are no results to report yet; press SOLVE first.";
}

// By keys alone: the entry has the focus, the keys go to it, the window says why.
void DesktopTest::unavailableActionsSayWhyByTheirKeys()
{
    QFETCH(int, key);
    QFETCH(QStringList, entries);
    QFETCH(QString, said);
    if (!entries.isEmpty()) {
        // A good SOLVE comes first, so the rows show that a failure after results still counts as
        // the last SOLVE failing.
        press("25", "0.9", "100");
        press(entries[0], entries[1], entries[2]);
    }
    // The status line can be absent when nothing was solved. Its text is kept so that the keys can
    // be shown to leave it unchanged.
    const QString failure = w_->statusLine() ? w_->statusLine()->text() : QString();
    QGuiApplication::clipboard()->clear();
    entry(2)->setFocus();
    // Both Ctrl and Shift, as for copy; the entry holds the focus, so the window must catch the
    // keys.
    QTest::keyClick(entry(2), static_cast<Qt::Key>(key), Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(w_->noticeLine());
    QCOMPARE(w_->noticeLine()->text(), said);
    QVERIFY(w_->noticeLine()->isVisible());
    // Nothing else happens: no copy, no dialog, the failure's line as it was.
    QCOMPARE(QGuiApplication::clipboard()->text(), QString());
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(w_->statusLine() ? w_->statusLine()->text() : QString(), failure);
    // The keys typed nothing: entry 2 still holds "abc" after the failed SOLVE, or nothing when
    // there was none.
    QCOMPARE(entry(2)->text(), entries.isEmpty() ? QString() : entries[1]);
    // The next SOLVE that finds an answer speaks for itself again.
    press("20", "0.8", "40");
    // The 20, 0.8, 40 entries solve without a notice, so a successful SOLVE removes the line
    // altogether.
    QVERIFY(!w_->noticeLine());
}

// Every Tab stop of the window, results shown, is one that shows its focus and acts: the
// window's scroll area is one only while it has something to scroll, and then it scrolls.
void DesktopTest::everyTabStopShowsItsFocusAndActs()
{
    // It lives until the test returns, spanning building, solving and tabbing.
    CapturedStreams streams;
    // This window is built apart from the fixture's, so it can be wrapped in the scrolling shell.
    app::MainWindowUi ui = app::buildMainWindow();
    // The raw pointer is taken before ownership moves into the shell, and it is used later for the
    // drawing's size.
    QWidget* drawing = ui.window.get();
    auto shell = widgets::showScrolling(std::move(ui.window));
    QVERIFY(QTest::qWaitForWindowExposed(shell.get()));
    ui.entries[0]->setText("25");
    ui.entries[1]->setText("0.9");
    ui.entries[2]->setText("100");
    QTest::mouseClick(ui.solve, Qt::LeftButton);
    // Starts at the first entry and records the focus before each of six Tabs. With four stops,
    // the sequence wraps and shows the cycle.
    const auto stops = [&] {
        ui.entries[0]->setFocus();
        QList<QWidget*> seen;
        for (int i = 0; i < 6; ++i) {
            QWidget* focus = QApplication::focusWidget();
            seen << focus;
            QTest::keyClick(focus, Qt::Key_Tab);
        }
        return seen;
    };
    const QList<QWidget*> stopsOfTheDrawing{ui.entries[0], ui.entries[1], ui.entries[2],
                                            ui.solve,      ui.entries[0], ui.entries[1]};

    // Forty pixels of margin each way leave nothing to scroll. QTRY waits for the layout to settle
    // to a scroll maximum of 0.
    shell->resize(drawing->size() + QSize(40, 40));
    QTRY_COMPARE(shell->verticalScrollBar()->maximum(), 0);
    // Without scrolling, Tab cycles through the three entries and SOLVE only, skipping the shell.
    QCOMPARE(stops(), stopsOfTheDrawing);

    // Smaller than the drawing, so there is now something to scroll.
    shell->resize(600, 400);
    QTRY_VERIFY(shell->verticalScrollBar()->maximum() > 0);
    ui.solve->setFocus();
    QTest::keyClick(ui.solve, Qt::Key_Tab);
    // Once it can scroll, the shell becomes the stop after SOLVE.
    QCOMPARE(QApplication::focusWidget(), shell.get());
    // A frame is the shell's sign that it has the focus.
    QVERIFY(shell->frameShape() != QFrame::NoFrame);
    const int scrolled = shell->verticalScrollBar()->value();
    // Down must move the view, proving the stop acts.
    QTest::keyClick(shell.get(), Qt::Key_Down);
    QVERIFY(shell->verticalScrollBar()->value() > scrolled);
    QTest::keyClick(shell.get(), Qt::Key_Tab);
    // Leaving the shell takes its frame away again.
    QCOMPARE(shell->frameShape(), QFrame::NoFrame);
}

// Creates the application, runs every private slot with init and cleanup around each, and needs
// the moc output included here because the class is declared in this file.
QTEST_MAIN(DesktopTest)
#include "desktop_test.moc"
