/*
 * Presses SOLVE in a WindowFixture with bad, odd or overlong entry texts and checks what the
 * window does. On a refusal, the status line carries an exact message, results stay hidden,
 * nothing reaches standard output and the entries keep their text. Texts that look odd but are
 * valid must solve and print the expected value. Each data-driven test has a _data function that
 * builds its rows. The refusal rows share expectRefusal, which also presses the valid triple
 * afterwards to show the window recovers.
 */
#include "window_fixture.h"

#include "text/shown_results.h"

#include <QtTest>

#include <memory>

namespace {

// This triple solves, printing 74.91000000000003. expectRefusal swaps one of its texts for the bad
// one, then presses it unchanged to show recovery.
const QStringList valid{"25", "0.9", "100"};

} // namespace

class BadInputTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void refusedWithALineAndNothingElse_data();
    void refusedWithALineAndNothingElse();
    void refusalNamesTheCharacter_data();
    void refusalNamesTheCharacter();
    void oddButValidFormsSolve_data();
    void oddButValidFormsSolve();
    void tooLongTextRefused_data();
    void tooLongTextRefused();
    void failureLineSaysWhenEntriesChange();

private:
    // Passes the texts to the three entries in order, so texts must hold at least three items.
    void press(const QStringList& texts) { w_->press(texts[0], texts[1], texts[2]); }
    // Entries are numbered from 1, matching the n column of the data rows, which index texts[n -
    // 1].
    QLineEdit* entry(int n) const { return w_->entry(n); }
    QLabel* statusLine() const { return w_->statusLine(); }
    // A press with entry n set to text fails with this message, shows no result, writes
    // nothing to standard output and keeps the entries; a valid press then solves again.
    void expectRefusal(int n, const QString& text, const QString& message);
    // Results count as shown when the schematic's Q_total label exists and is visible. A missing
    // label counts as not shown.
    bool resultsShown() const
    {
        const auto* total = w_->value(text::Quantity::Q_total, results::Place::Schematic);
        return total && !total->isHidden();
    }

    // Replaced in init and reset in cleanup, so each test function and each data row starts with a
    // fresh window.
    std::unique_ptr<WindowFixture> w_;
};

void BadInputTest::init()
{
    w_ = std::make_unique<WindowFixture>();
    // Presses, focus and key clicks are only sent after the window is on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&w_->window()));
}

void BadInputTest::cleanup()
{
    w_.reset();
}

void BadInputTest::refusedWithALineAndNothingElse_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    // Covers texts with no number in them at all: empty, blank, or a sign alone.
    const auto notANumber = [](const char* name) {
        return QString::fromUtf8(name)
               + QStringLiteral(" is not a number: type a decimal number such as 25, 0.9 or 1e2.");
    };
    // Covers texts that read as numbers but do not give a finite double, and the named forms nan
    // and inf.
    const auto notFinite = [](const char* name) {
        return QString::fromUtf8(name)
               + QString::fromUtf8(" must be a finite number, within about ±1.8e308.");
    };
    // The three names must match the application's messages character for character, including
    // their spelling.
    const char* ambient = "Ambient Temprature, T∞ (°C)";
    const char* emissivity = "Emissivity of the wall, ϵ";
    const char* inside = "Ts_in(°C)";
    QTest::newRow("empty") << 1 << "" << notANumber(ambient);
    QTest::newRow("blank") << 2 << "   " << notANumber(emissivity);
    // No-break space, tab, ideographic space and newline count as blanks here, so a text of
    // nothing else is refused as not a number, like an empty one.
    QTest::newRow("only pasted blanks")
        << 1 << QString::fromUtf8("\u00a0\t\u3000\n") << notANumber(ambient);
    QTest::newRow("a Unicode minus alone")
        << 3 << QString::fromUtf8("\u2212") << notANumber(inside);
    QTest::newRow("huge exponent") << 1 << "1e999999" << notFinite(ambient);
    QTest::newRow("negative overflow") << 3 << "-1e400" << notFinite(inside);
    QTest::newRow("nan") << 2 << "nan" << notFinite(emissivity);
    QTest::newRow("inf") << 1 << "inf" << notFinite(ambient);
    QTest::newRow("infinity") << 3 << "infinity" << notFinite(inside);
    // The longest text an entry holds. As a number it is about 1e1000, well past ±1.8e308, so it
    // is refused as not finite rather than as too long.
    QTest::newRow("1,000 digits, as many as an entry holds")
        << 1 << QString(1000, u'9') << notFinite(ambient);
}

void BadInputTest::expectRefusal(int n, const QString& text, const QString& message)
{
    // Everything the presses below write to standard output is compared through output.out().
    CapturedStreams output;
    QStringList texts = valid;
    // n is 1-based; texts[0] is the ambient entry.
    texts[n - 1] = text;
    press(texts);

    QVERIFY(statusLine());
    QCOMPARE(statusLine()->text(), message);
    QVERIFY(!resultsShown());
    QCOMPARE(output.out(), std::string());
    // The refused text stays in its entry, as typed.
    for (int i = 1; i <= 3; ++i)
        QCOMPARE(entry(i)->text(), texts[i - 1]);

    // The status line disappears (statusLine() gives null), and the only output is the valid
    // result, because the refusal wrote nothing.
    press(valid);
    QVERIFY(!statusLine());
    QVERIFY(resultsShown());
    QCOMPARE(output.out(), std::string("74.91000000000003\n"));
}

void BadInputTest::refusedWithALineAndNothingElse()
{
    QFETCH(int, n);
    QFETCH(QString, text);
    QFETCH(QString, message);
    expectRefusal(n, text, message);
}

// The first character that cannot belong to a number, by glyph, or by code point
// and name where it cannot be seen or could be mistaken.
void BadInputTest::refusalNamesTheCharacter_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    const QString ambient = QString::fromUtf8("Ambient Temprature, T∞ (°C) contains ");
    const QString emissivity = QString::fromUtf8("Emissivity of the wall, ϵ contains ");
    const QString inside = QString::fromUtf8("Ts_in(°C) contains ");
    const QString typeANumber = QStringLiteral(": type a decimal number such as 25, 0.9 or 1e2.");
    // Shorthand for UTF-8 literals, so the expected glyphs and names below can be written as they
    // read.
    const auto u = [](const char* utf8) { return QString::fromUtf8(utf8); };
    QTest::newRow("letters") << 2 << u("abc") << emissivity + u("“a”") + typeANumber;
    // The first minus is taken as a sign, so the second one is the character named.
    QTest::newRow("two signs") << 1 << u("--1") << ambient + u("“-”") + typeANumber;
    // The leading 0 is accepted, and the x is the first character that cannot continue a decimal
    // number.
    QTest::newRow("hexadecimal float") << 3 << u("0x1p3") << inside + u("“x”") + typeANumber;
    // A comma gets its own advice in place of the usual "type a decimal number" ending.
    QTest::newRow("decimal comma")
        << 2 << u("1,5") << emissivity + u("“,” (a comma): use a point for decimals.");
    QTest::newRow("decimal comma, 25,5")
        << 1 << u("25,5") << ambient + u("“,” (a comma): use a point for decimals.");
    QTest::newRow("Arabic-Indic digits")
        << 1 << u("١٢") << ambient + u("“١” (U+0661 ARABIC-INDIC DIGIT ONE)") + typeANumber;
    QTest::newRow("full-width digits")
        << 1 << u("２５") << ambient + u("“２” (U+FF12 FULLWIDTH DIGIT TWO)") + typeANumber;
    QTest::newRow("a NUL inside") << 3 << QStringLiteral("1") + QChar(0) + QStringLiteral("0")
                                  << inside + u("U+0000 NULL") + typeANumber;
    QTest::newRow("right-to-left marks")
        << 1 << QChar(0x200F) + QStringLiteral("25") + QChar(0x200F)
        << ambient + u("U+200F RIGHT-TO-LEFT MARK") + typeANumber;
    QTest::newRow("zero width space")
        << 2 << u("0.\u200b9") << emissivity + u("U+200B ZERO WIDTH SPACE") + typeANumber;
    // Only blanks around the number are trimmed, as the oddButValidFormsSolve rows show; blanks
    // inside it are refused.
    QTest::newRow("a space inside") << 3 << u("1 00") << inside + u("U+0020 SPACE") + typeANumber;
    QTest::newRow("a no-break space inside")
        << 3 << u("1\u00a000") << inside + u("U+00A0 NO-BREAK SPACE") + typeANumber;
    QTest::newRow("a tab inside") << 3 << u("1\t00")
                                  << inside + u("U+0009 CHARACTER TABULATION") + typeANumber;
    QTest::newRow("en dash for a minus")
        << 1 << u("–5") << ambient + u("“–” (U+2013 EN DASH)") + typeANumber;
    // The minus sign U+2212 is accepted before the number and in its exponent (see
    // oddButValidFormsSolve), but not after the number.
    QTest::newRow("minus sign after the number")
        << 1 << u("5−") << ambient + u("“−” (U+2212 MINUS SIGN)") + typeANumber;
    QTest::newRow("degree sign") << 1 << u("25°")
                                 << ambient + u("“°” (U+00B0 DEGREE SIGN)") + typeANumber;
    // A character with no name listed here is shown as glyph and code point only.
    QTest::newRow("Cyrillic letter")
        << 2 << u("0.9ж") << emissivity + u("“ж” (U+0436)") + typeANumber;
    QTest::newRow("beyond the first plane")
        << 1 << u("25😀") << ambient + u("“😀” (U+1F600)") + typeANumber;
    QTest::newRow("a control character")
        << 3 << u("1\x01") << inside + u("U+0001 (a control character)") + typeANumber;
    QTest::newRow("a combining mark")
        << 1 << u("2\u03015") << ambient + u("U+0301 (a combining mark)") + typeANumber;
    QTest::newRow("private use") << 1 << u("25\ue000")
                                 << ambient + u("U+E000 (a private-use character)") + typeANumber;
}

void BadInputTest::refusalNamesTheCharacter()
{
    QFETCH(int, n);
    QFETCH(QString, text);
    QFETCH(QString, message);
    expectRefusal(n, text, message);
}

void BadInputTest::oddButValidFormsSolve_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("line");
    // 499 + 2 + 499 = 1,000 characters, exactly what an entry holds, so the surrounding blanks
    // must not make it too long.
    const QString spaces(499, u' ');
    QTest::newRow("499 spaces each side, 1,000 characters")
        << QStringList{spaces + "25" + spaces, "0.9", "100"} << "74.91000000000003";
    // "+.5e+1" reads as 5, giving an ambient of 5 °C.
    QTest::newRow("explicit signs, no integer part")
        << QStringList{"+.5e+1", "0.9", "100"} << "96.42000000000002";
    QTest::newRow("negative zero emissivity")
        << QStringList{"25", "-0", "100"} << "90.20999999999998";
    // Narrow no-break space, thin space, no-break space, tab, ideographic space and CR LF are all
    // trimmed.
    QTest::newRow("pasted blanks and line ends")
        << QStringList{QString::fromUtf8("\u202f25\u2009"), QString::fromUtf8("\u00a00.9\t"),
                       QString::fromUtf8("\u3000100\r\n")}
        << "74.91000000000003";
    QTest::newRow("Unicode minus")
        << QStringList{"25", "0.9", QString::fromUtf8("\u221240")} << "-12.360000000000014";
    QTest::newRow("Unicode minus in the exponent")
        << QStringList{"25", QString::fromUtf8("9e\u22121"), "100"} << "74.91000000000003";
}

void BadInputTest::oddButValidFormsSolve()
{
    QFETCH(QStringList, texts);
    QFETCH(QString, line);
    CapturedStreams output;
    press(texts);
    QVERIFY(!statusLine());
    QVERIFY(resultsShown());
    // The printed value is compared as the whole line, with every digit.
    QCOMPARE(QString::fromStdString(output.out()), line + "\n");
    // A solve leaves the entries exactly as typed; blanks and Unicode signs are not rewritten.
    for (int i = 1; i <= 3; ++i)
        QCOMPARE(entry(i)->text(), texts[i - 1]);
}

void BadInputTest::tooLongTextRefused_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("held");
    QTest::addColumn<QString>("added");
    // A paste replacing the selection, as ctrl+a ctrl+v does.
    QTest::newRow("2 MiB pasted over the text")
        << 1 << "25" << QString(2 * 1024 * 1024, u'0') + "25";
    QTest::newRow("1,001 characters pasted") << 2 << "0.9" << QString(1001, u'9');
    // One key more than the entry holds.
    QTest::newRow("the 1,001st typed character") << 3 << QString(1000, u'1') << "5";
}

void BadInputTest::tooLongTextRefused()
{
    QFETCH(int, n);
    QFETCH(QString, held);
    QFETCH(QString, added);
    CapturedStreams output;
    // Solving first lets the test show that a refused paste or keystroke leaves the results on
    // screen.
    press(valid);
    QVERIFY(resultsShown());
    entry(n)->setText(held);
    entry(n)->setFocus();
    // A one-character addition is typed as a key at the end of the entry. Longer ones replace the
    // whole selection, as a paste does.
    if (added.size() == 1) {
        entry(n)->end(false);
        QTest::keyClicks(entry(n), added);
    } else {
        entry(n)->selectAll();
        entry(n)->insert(added);
    }

    // The entry keeps what it held before the refused text.
    QCOMPARE(entry(n)->text(), held);
    QVERIFY(statusLine());
    QCOMPARE(statusLine()->text(),
             QStringLiteral("%1 holds at most 1,000 characters: the longer text was refused, and "
                            "the entry keeps what it held.")
                 .arg(QString::fromUtf8(entryWords[n - 1].name)));
    QVERIFY(resultsShown());

    // The entry goes on taking text, and SOLVE reads what it shows.
    entry(n)->setText(valid[n - 1]);
    // SOLVE is clicked directly, and the entry's text (now set back to the valid one) is what gets
    // read.
    QTest::mouseClick(w_->ui.solve, Qt::LeftButton);
    QVERIFY(!statusLine());
    // Two lines, one from the press before the refusal and one from this click.
    QCOMPARE(output.out(), std::string("74.91000000000003\n74.91000000000003\n"));
}

// The failure's line, like the results, says so once the entries no longer hold what it was
// for, and no more when they are put back.
void BadInputTest::failureLineSaysWhenEntriesChange()
{
    CapturedStreams output;
    // These entries do not settle, so the status line carries the failure with the balance values
    // it reached.
    press({"250", "0.9", "550"});
    const QString failure = QString::fromUtf8(
        "The iteration did not settle within 100,000 passes: try a lower inside or ambient "
        "temperature; the wall's energy balance closes at 311.13 °C with 2388.7 W through the "
        "wall.");
    QVERIFY(statusLine());
    QCOMPARE(statusLine()->text(), failure);

    entry(1)->setFocus();
    entry(1)->selectAll();
    // Replacing 250 with 25 makes the entries differ from the last SOLVE, so the line is prefixed
    // with a note that quotes the entries it was for.
    QTest::keyClicks(entry(1), "25");
    QVERIFY(statusLine());
    QCOMPARE(statusLine()->text(),
             QString::fromUtf8("The entries have changed since the last SOLVE: this line is for "
                               "its entries (Ambient Temprature, T∞ (°C) = 250; Emissivity of the "
                               "wall, ϵ = 0.9; Ts_in(°C) = 550). ")
                 + failure);

    entry(1)->selectAll();
    // Typing 250 back removes the note. What matters is the texts being equal again, not whether
    // the entry was edited.
    QTest::keyClicks(entry(1), "250");
    QVERIFY(statusLine());
    QCOMPARE(statusLine()->text(), failure);
}

QTEST_MAIN(BadInputTest)
#include "bad_input_test.moc"
