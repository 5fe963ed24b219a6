#include "captured_streams.h"

#include "app/abort_message.h"
#include "app/main_window.h"
#include "model/solve_abort.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

const QStringList valid{"25", "0.9", "100"};

} // namespace

class BadInputTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void refusedWithALineAndNothingElse_data();
    void refusedWithALineAndNothingElse();
    void oddButValidFormsSolve_data();
    void oddButValidFormsSolve();
    void tooLongTextRefused_data();
    void tooLongTextRefused();

private:
    void press(const QStringList& texts)
    {
        for (int n = 1; n <= 3; ++n)
            entry(n)->setText(texts[n - 1]);
        QTest::mouseClick(window_->findChild<QPushButton*>(QStringLiteral("button1")), Qt::LeftButton);
    }
    QLineEdit* entry(int n) const
    {
        return window_->findChild<QLineEdit*>(QStringLiteral("entry%1").arg(n));
    }
    QLabel* statusLine() const { return window_->findChild<QLabel*>(QStringLiteral("statusLine")); }
    bool resultsShown() const
    {
        const auto* total = window_->findChild<QLabel*>(QStringLiteral("result1"));
        return total && !total->isHidden();
    }

    std::unique_ptr<QWidget> window_;
};

void BadInputTest::init()
{
    window_ = app::buildMainWindow();
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void BadInputTest::cleanup()
{
    window_.reset();
}

void BadInputTest::refusedWithALineAndNothingElse_data()
{
    using model::AbortReason;
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("reason");
    const int notANumber = static_cast<int>(AbortReason::EntryNotANumber);
    const int notFinite = static_cast<int>(AbortReason::EntryNotFinite);
    QTest::newRow("empty") << 1 << "" << notANumber;
    QTest::newRow("blank") << 2 << "   " << notANumber;
    QTest::newRow("letters") << 2 << "abc" << notANumber;
    QTest::newRow("exponent without digits") << 3 << "1e" << notANumber;
    QTest::newRow("two signs") << 1 << "--1" << notANumber;
    QTest::newRow("hexadecimal float") << 3 << "0x1p3" << notANumber;
    QTest::newRow("decimal comma") << 2 << "1,5" << notANumber;
    QTest::newRow("Arabic-Indic digits") << 1 << QString::fromUtf8("١٢") << notANumber;
    QTest::newRow("full-width digits") << 1 << QString::fromUtf8("２５") << notANumber;
    QTest::newRow("a NUL inside") << 3 << QStringLiteral("1") + QChar(0) + QStringLiteral("0") << notANumber;
    QTest::newRow("right-to-left marks") << 1 << QChar(0x200F) + QStringLiteral("25") + QChar(0x200F) << notANumber;
    QTest::newRow("huge exponent") << 1 << "1e999999" << notFinite;
    QTest::newRow("negative overflow") << 3 << "-1e400" << notFinite;
    QTest::newRow("nan") << 2 << "nan" << notFinite;
    QTest::newRow("inf") << 1 << "inf" << notFinite;
    QTest::newRow("infinity") << 3 << "infinity" << notFinite;
    QTest::newRow("1,000 digits, as many as an entry holds") << 1 << QString(1000, u'9') << notFinite;
}

void BadInputTest::refusedWithALineAndNothingElse()
{
    QFETCH(int, n);
    QFETCH(QString, text);
    QFETCH(int, reason);
    CapturedStreams output;
    QStringList texts = valid;
    texts[n - 1] = text;
    press(texts);

    QVERIFY(statusLine());
    QCOMPARE(statusLine()->text(),
             app::abortMessage(model::SolveAbort(static_cast<model::AbortReason>(reason), n)));
    QVERIFY(!resultsShown());
    QCOMPARE(output.out(), std::string());
    for (int i = 1; i <= 3; ++i)
        QCOMPARE(entry(i)->text(), texts[i - 1]);

    press(valid);
    QVERIFY(!statusLine());
    QVERIFY(resultsShown());
    QCOMPARE(output.out(), std::string("74.91000000000003\n"));
}

void BadInputTest::oddButValidFormsSolve_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("line");
    const QString spaces(499, u' ');
    QTest::newRow("499 spaces each side, 1,000 characters") << QStringList{spaces + "25" + spaces, "0.9", "100"}
                                             << "74.91000000000003";
    QTest::newRow("explicit signs, no integer part") << QStringList{"+.5e+1", "0.9", "100"} << "96.42000000000002";
    QTest::newRow("negative zero emissivity") << QStringList{"25", "-0", "100"} << "90.20999999999998";
}

void BadInputTest::oddButValidFormsSolve()
{
    QFETCH(QStringList, texts);
    QFETCH(QString, line);
    CapturedStreams output;
    press(texts);
    QVERIFY(!statusLine());
    QVERIFY(resultsShown());
    QCOMPARE(QString::fromStdString(output.out()), line + "\n");
    for (int i = 1; i <= 3; ++i)
        QCOMPARE(entry(i)->text(), texts[i - 1]);
}

void BadInputTest::tooLongTextRefused_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("held");
    QTest::addColumn<QString>("added");
    // A paste replacing the selection, as ctrl+a ctrl+v does.
    QTest::newRow("2 MiB pasted over the text") << 1 << "25" << QString(2 * 1024 * 1024, u'0') + "25";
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
    press(valid);
    QVERIFY(resultsShown());
    entry(n)->setText(held);
    entry(n)->setFocus();
    if (added.size() == 1) {
        entry(n)->end(false);
        QTest::keyClicks(entry(n), added);
    } else {
        entry(n)->selectAll();
        entry(n)->insert(added);
    }

    QCOMPARE(entry(n)->text(), held);
    QVERIFY(statusLine());
    QCOMPARE(statusLine()->text(),
             QStringLiteral("%1 holds at most 1,000 characters: the longer text was refused, and "
                            "the entry keeps what it held.")
                 .arg(app::entryName(n)));
    QVERIFY(resultsShown());

    // The entry goes on taking text, and SOLVE reads what it shows.
    entry(n)->setText(valid[n - 1]);
    QTest::mouseClick(window_->findChild<QPushButton*>(QStringLiteral("button1")), Qt::LeftButton);
    QVERIFY(!statusLine());
    QCOMPARE(output.out(), std::string("74.91000000000003\n74.91000000000003\n"));
}

QTEST_MAIN(BadInputTest)
#include "bad_input_test.moc"
