/*
 * Drives the sweep window from the keyboard alone. Each slot gets a fresh window through the
 * fixture's openWindow and closeWindow, and works on sweep_ and its children, which it finds by
 * object name. The slots press keys with QTest, wait with settle() where a key starts a
 * computation, and then read the rows, labels, focus or popups the key should have changed. One
 * slot builds its own WindowFixture to reach the main window's entries and their context menus.
 */
#include "sweep_fixture.h"

// The sweep window from the keyboard: Return, the points box, the entries' menus and every control
// by keys alone.
class SweepKeysTest : public QObject, public SweepFixture {
    Q_OBJECT

private slots:
    // QtTest runs init before every slot and cleanup after it, so no slot sees focus, inputs or
    // rows left by another.
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }
    void fieldsAreCaptionedByTheirNames();
    void returnComputesAndPointsStayInRange();
    void entryMenusListTheWindowsActionsFromTheKeyboard();
    void sweepWindowByKeysAlone();
};

// The points box must hold 2 to 10,000. Return in the "to" field computes with the count set, 7
// rows for 7 points, and Enter in the box itself computes again with its new value, 9.
void SweepKeysTest::returnComputesAndPointsStayInRange()
{
    auto* points = sweep_->findChild<QSpinBox*>(QStringLiteral("points"));
    QCOMPARE(points->minimum(), 2);
    QCOMPARE(points->maximum(), 10'000);
    sweep_->setInputs(QStringLiteral("25"), QString(), QStringLiteral("100"));
    points->setValue(7);
    auto* to = sweep_->findChild<QLineEdit*>(QStringLiteral("to"));
    to->setFocus();
    QTest::keyClick(to, Qt::Key_Return);
    // The rows are read only after settle(), since they come from the computation the key starts.
    settle();
    // rows() returns a container whose size is a size_t, so it is cast to compare with the int
    // literal.
    QCOMPARE(static_cast<int>(sweep_->sweep()->rows().size()), 7);
    points->setValue(9);
    QTest::keyClick(points, Qt::Key_Enter);
    settle();
    QCOMPARE(static_cast<int>(sweep_->sweep()->rows().size()), 9);
}

// Checks each of the three entries with both context-menu keys, Menu and Shift+F10, six cases in
// all. Each menu must list every action of the window after the entry's own editing actions, and
// must close on Escape.
void SweepKeysTest::entryMenusListTheWindowsActionsFromTheKeyboard()
{
    WindowFixture w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window()));
    const QList<QAction*> actions = w.window().actions();
    QVERIFY(actions.contains(w.ui.sweep));
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {{Qt::Key_Menu, Qt::NoModifier},
                                                              {Qt::Key_F10, Qt::ShiftModifier}};
    for (int entry = 1; entry <= 3; ++entry)
        for (const auto& [key, modifiers] : keys) {
            // Names the case in every failure message; arg(key) prints the key's integer code, not
            // its name.
            const QString which = QStringLiteral("entry %1, key %2").arg(entry).arg(key);
            w.entry(entry)->setFocus();
            QTest::keyClick(w.entry(entry), key, modifiers);
            // The open context menu is the active popup; qobject_cast yields null if none opened,
            // which fails the next check.
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY2(menu, qPrintable(which));
            // The entry's editing actions, then every action of the window.
            for (QAction* action : actions)
                QVERIFY2(menu->actions().contains(action), qPrintable(which + action->text()));
            // The menu needs at least two actions beyond the window's: with five window actions it
            // must hold seven or more. QMenu also counts separators as actions.
            QVERIFY2(menu->actions().size() > actions.size() + 1, qPrintable(which));
            QTest::keyClick(menu, Qt::Key_Escape);
            // QTRY waits for the popup to go, so the next case starts with none open.
            QTRY_VERIFY2(!QApplication::activePopupWidget(), qPrintable(which));
        }
}

void SweepKeysTest::sweepWindowByKeysAlone()
{
    sweep_->setInputs(QStringLiteral("25"), QString(), QStringLiteral("100"));
    sweep_->findChild<QSpinBox*>(QStringLiteral("points"))->setValue(11);
    auto* varied = sweep_->findChild<QComboBox*>(QStringLiteral("varied"));
    sweep_->activateWindow();
    varied->setFocus();
    // Focus arrives through the window system after activateWindow, so the check is retried until
    // it holds.
    QTRY_VERIFY(varied->hasFocus());
    QTest::keyClick(varied, Qt::Key_Return);
    settle();
    QCOMPARE(sweep_->sweep()->rows().size(), std::size_t(11));

    // Tab visits every control once and comes back, leaving the table; each shows its focus.
    // (The first Tab makes the window draw keyboard focus at all.)
    QTest::keyClick(varied, Qt::Key_Tab);
    QWidget* const start = QApplication::focusWidget();
    QStringList visited;
    QWidget* at = start;
    // At most 30 presses, so a cycle that never returns to start ends, and the QCOMPARE below then
    // fails.
    for (int press = 0; press < 30; ++press) {
        // The control is grabbed while focused and again after Tab moves on. Identical images mean
        // it drew no focus.
        const QImage focused = at->grab().toImage();
        QTest::keyClick(at, Qt::Key_Tab);
        QWidget* next = QApplication::focusWidget();
        // Fails if Tab lands nowhere or leaves focus where it was.
        QVERIFY(next && next != at);
        QVERIFY2(at->grab().toImage() != focused, qPrintable(at->objectName()));
        visited << at->objectName();
        at = next;
        if (at == start)
            break;
    }
    QCOMPARE(at, start);
    for (const char* name :
         {"varied", "from", "to", "points", "compute", "plot", "table", "exportCsv"})
        QVERIFY2(visited.contains(QLatin1String(name)), qPrintable(visited.join(u' ')));

    // A count of points the box cannot take is refused, on Return and on leaving it.
    auto* points = sweep_->findChild<QSpinBox*>(QStringLiteral("points"));
    auto* line = sweep_->findChild<QLabel*>(QStringLiteral("plotInputs"));
    // Typed counts outside the box's 2 to 10,000: 20000 above the top, committed by Return, and 1
    // below the bottom, committed by leaving with Tab.
    const std::pair<const char*, Qt::Key> refused[] = {{"20000", Qt::Key_Return},
                                                       {"1", Qt::Key_Tab}};
    for (const auto& [typed, key] : refused) {
        points->setFocus();
        // Ctrl+A selects the box's text, so the typed digits replace the 11 rather than add to it.
        QTest::keyClick(points, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(points, QLatin1String(typed));
        QTest::keyClick(points, key);
        QVERIFY2(line->isVisible(), typed);
        QCOMPARE(line->text(),
                 QStringLiteral("Points must be a whole number from 2 to 10,000; %1 is refused.")
                     .arg(QLatin1String(typed)));
        // A refused count starts no computation and leaves the 11 rows and the box's value as they
        // were.
        QVERIFY(!sweep_->sweep()->computing());
        QCOMPARE(sweep_->sweep()->rows().size(), std::size_t(11));
        QCOMPARE(points->value(), 11);
    }

    // Escape and Ctrl+W close the window.
    const std::pair<Qt::Key, Qt::KeyboardModifiers> closers[] = {{Qt::Key_Escape, Qt::NoModifier},
                                                                 {Qt::Key_W, Qt::ControlModifier}};
    for (const auto& [key, modifiers] : closers) {
        // Shown again each pass, because the previous closer hid it.
        sweep_->show();
        QVERIFY(QTest::qWaitForWindowExposed(sweep_.get()));
        sweep_->activateWindow();
        auto* from = sweep_->findChild<QLineEdit*>(QStringLiteral("from"));
        from->setFocus();
        QTest::keyClick(from, key, modifiers);
        // The key sequence's text, such as Ctrl+W, names the failing closer.
        QVERIFY2(!sweep_->isVisible(), qPrintable(QKeySequence(key | modifiers).toString()));
    }
}

// Each field of the sweep's form is captioned by its name, its shortcut marked.
void SweepKeysTest::fieldsAreCaptionedByTheirNames()
{
    // The & before a letter marks the label's mnemonic, which moves focus to its buddy field.
    const std::pair<const char*, const char*> captions[] = {{"varied", "&Varied input:"},
                                                            {"from", "&From:"},
                                                            {"to", "&To:"},
                                                            {"points", "&Points:"}};
    for (const auto& [field, caption] : captions) {
        QLabel* found = nullptr;
        // Keeps the last label whose buddy has the field's object name; no match leaves found null
        // and fails the check.
        for (QLabel* label : sweep_->findChildren<QLabel*>())
            if (label->buddy() && label->buddy()->objectName() == QLatin1String(field))
                found = label;
        QVERIFY2(found, field);
        QCOMPARE(found->text(), QString::fromUtf8(caption));
    }
}

// QTEST_MAIN supplies main with a QApplication. The .moc include is needed because the Q_OBJECT
// class is declared in this .cpp.
QTEST_MAIN(SweepKeysTest)
#include "sweep_keys_test.moc"
