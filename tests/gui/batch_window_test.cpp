/*
 * Checks that `wallheat --batch` (cli::Batch writing CSV) and the window agree for the same three
 * entries. For each data row, the window is pressed and a one-line batch is run. The row's error
 * field must equal the window's status line, or each value column must equal the text of the label
 * that shows it. The second test ties the entries' on-screen captions, their accessible names and
 * the names used in refusal sentences to entryWords. Each test function and data row gets a fresh
 * WindowFixture through init and cleanup.
 */
#include "window_fixture.h"

#include "cli/batch.h"
#include "text/shown_results.h"

#include <QtTest>

#include <memory>
#include <string>

namespace {

// The batch header has these 19 names. Indices 0 to 2 are the entries and 3 to 13 (Ts_out to
// passes) are the results that must be empty on an error.
constexpr const char* columns[] = {"ambient",    "emissivity", "inside", "Ts_out",     "Q_total",
                                   "Q_cond",     "Q_conv",     "Q_rad",  "share_cond", "share_conv",
                                   "share_rad",  "h_nc",       "h_rad",  "passes",     "Q_wall",
                                   "Ts_balance", "Q_balance",  "notice", "error"};

using results::Place;
using text::Quantity;

// Each value label of the results panel and the batch column it shows.
struct ShownAt {
    Quantity quantity;
    Place place;
    const char* column;
};
// Q_cond, Q_conv and Q_rad each appear on both the schematic and the column, and both labels must
// read as their batch column. Ts_out is checked where the sentence shows it.
constexpr ShownAt valueRows[] = {
    {Quantity::Q_total, Place::Schematic, "Q_total"},
    {Quantity::Q_rad, Place::Schematic, "Q_rad"},
    {Quantity::Q_conv, Place::Schematic, "Q_conv"},
    {Quantity::Q_cond, Place::Schematic, "Q_cond"},
    {Quantity::Q_cond, Place::Column, "Q_cond"},
    {Quantity::share_cond, Place::Column, "share_cond"},
    {Quantity::h_nc, Place::Column, "h_nc"},
    {Quantity::Q_conv, Place::Column, "Q_conv"},
    {Quantity::share_conv, Place::Column, "share_conv"},
    {Quantity::h_rad, Place::Column, "h_rad"},
    {Quantity::Q_rad, Place::Column, "Q_rad"},
    {Quantity::share_rad, Place::Column, "share_rad"},
    {Quantity::Ts_out, Place::Sentence, "Ts_out"},
};

// One csv record as a reader of RFC 4180 sees it.
QStringList readCsvRecord(const QString& record)
{
    // Starting with one empty field means an empty record yields one field and a leading comma
    // yields an empty first field.
    QStringList fields{QString()};
    bool quoted = false;
    for (qsizetype i = 0; i < record.size(); ++i) {
        const QChar c = record[i];
        // Inside quotes, a doubled quote stands for one literal quote; i steps over the second
        // one.
        if (quoted && c == u'"' && i + 1 < record.size() && record[i + 1] == u'"')
            fields.back() += u'"', ++i;
        else if (c == u'"')
            quoted = !quoted;
        else if (c == u',' && !quoted)
            fields << QString();
        else
            fields.back() += c;
    }
    return fields;
}

// What `wallheat --batch` writes for one input line: its header and its row, as fields.
QMap<QString, QString> batchRow(const QString& line)
{
    std::string out;
    // The sink appends each chunk to out and returns true.
    cli::Batch batch(rows::Format::Csv, [&out](std::string_view chunk) {
        out += chunk;
        return true;
    });
    // The whole line is fed, finish is called, and only then is out read.
    batch.feed(line.toStdString());
    batch.finish();
    const QStringList lines = QString::fromStdString(out).split(u'\n');
    QMap<QString, QString> row;
    // Anything but exactly a header, one row and a final newline (the newline leaves an empty
    // third piece after the split) gives an empty map, which then fails the key count in the test.
    if (lines.size() != 3 || !lines[2].isEmpty())
        return row;
    const QStringList header = readCsvRecord(lines[0]);
    const QStringList fields = readCsvRecord(lines[1]);
    // Header names and fields are paired by position; extras on either side are dropped.
    for (qsizetype i = 0; i < header.size() && i < fields.size(); ++i)
        row[header[i]] = fields[i];
    return row;
}

} // namespace

class BatchWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void rowShowsWhatTheWindowShows_data();
    void rowShowsWhatTheWindowShows();
    void sentencesNameTheEntriesByTheirCaptions();

private:
    std::unique_ptr<WindowFixture> w_;
};

void BatchWindowTest::init()
{
    w_ = std::make_unique<WindowFixture>();
    QVERIFY(QTest::qWaitForWindowExposed(&w_->window()));
}

void BatchWindowTest::cleanup()
{
    w_.reset();
}

void BatchWindowTest::rowShowsWhatTheWindowShows_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<bool>("solves");
    const auto add = [](const char* name, QStringList entries, bool solves) {
        QTest::newRow(name) << entries << solves;
    };
    add("typical", {"25", "0.9", "100"}, true);
    add("two passes", {"20", "0.8", "40"}, true);
    add("no radiation", {"25", "0", "100"}, true);
    add("surface colder than the air: whole zeros", {"25", "0.9", "10"}, true);
    add("colder and no radiation", {"25", "0", "10"}, true);
    add("every flow -0.0", {"0.001", "0.9", "0"}, true);
    add("laminar near its bound", {"10", "0.9", "59"}, true);
    add("cold air, turbulent side", {"-140", "0.9", "20"}, true);
    add("air just above 0 °C", {"0.0002", "0.9", "20"}, true);
    add("very cold air", {"-150", "0.9", "20"}, true);
    add("a share's tie", {"38.58", "0.9", "81.1"}, true);
    add("blanks around the numbers", {" 25 ", "\t0.9", "100 "}, true);
    add("signed zero emissivity", {"25", "-0.0", "100"}, true);
    add("signed zero inside", {"25", "0.9", "-0.0"}, true);
    // A zero ambient fails even signed, while a signed-zero emissivity or inside temperature
    // solves.
    add("signed zero ambient", {"-0.0", "0.9", "100"}, false);
    add("every entry -0", {"-0", "-0.0", "-0e5"}, false);
    add("not a number", {"25", "abc", "100"}, false);
    add("empty entry", {"25", "0.9", ""}, false);
    add("not finite", {"1e999", "0.9", "100"}, false);
    add("named infinity", {"25", "0.9", "-inf"}, false);
    add("film temperature zero", {"-182", "0.9", "20"}, false);
    add("assumed temperature zero", {"-136.5", "0.9", "20"}, false);
    add("square too large", {"1e200", "0.9", "20"}, false);
    add("no convection correlation", {"0", "0.9", "100"}, false);
    add("did not settle", {"250", "0.9", "550"}, false);
    add("below absolute zero", {"300", "0.9", "310"}, false);
    add("flow out of range", {"273", "0", "1.7976931348623157e308"}, false);
    add("surface outside the air-to-inside range", {"400", "0.4", "1025"}, false);
    add("surface outside the range, a whole number", {"80", "1", "80"}, false);
}

void BatchWindowTest::rowShowsWhatTheWindowShows()
{
    QFETCH(QStringList, entries);
    QFETCH(bool, solves);
    w_->press(entries[0], entries[1], entries[2]);

    // The same texts, joined by commas, make one batch line ending in a newline.
    const QMap<QString, QString> row = batchRow(entries.join(u',') + u'\n');
    // Comparing the key count with the 19 column names also fails if a header name repeats, since
    // repeated names collapse into one key.
    QCOMPARE(row.keys().size(), qsizetype(std::size(columns)));
    // The entry columns repeat the texts as typed, including the blanks in the "blanks around the
    // numbers" row.
    for (int n = 0; n < 3; ++n)
        QCOMPARE(row[columns[n]], entries[n]);

    const QLabel* status = w_->statusLine();
    // A status line is shown exactly when the press does not solve.
    QCOMPARE(status == nullptr, solves);
    if (status) {
        QCOMPARE(row["error"], status->text());
        // Ts_out through passes stay empty on an error.
        for (int n = 3; n < 14; ++n)
            QVERIFY2(row[columns[n]].isEmpty(), columns[n]);
        QCOMPARE(row["Q_wall"], QString());
        QCOMPARE(row["notice"], QString());
        return;
    }
    QCOMPARE(row["error"], QString());
    QVERIFY(row["passes"].toInt() >= 1);
    // Every label must exist, be visible and read exactly as its batch column does.
    for (const ShownAt& shown : valueRows) {
        const QLabel* label = w_->value(shown.quantity, shown.place);
        QVERIFY2(label && !label->isHidden(), shown.column);
        QCOMPARE(row[shown.column], label->text());
    }
}

// The captions on screen, the entries' accessible names and the sentences that name them
// read as written here: a caption changed alone would part them.
void BatchWindowTest::sentencesNameTheEntriesByTheirCaptions()
{
    for (int n = 1; n <= 3; ++n) {
        QLineEdit* entry = w_->entry(n);
        // The caption is the label that names the entry on screen.
        QString caption;
        // The caption is the text of the label whose buddy is this entry; if several match, the
        // last one found wins.
        for (const QLabel* label : w_->window().findChildren<QLabel*>())
            if (label->buddy() == entry)
                caption = label->text();
        QCOMPARE(caption, QString::fromUtf8(entryWords[n - 1].caption));
        // Trailing colons and spaces are trimmed, so a caption such as "X:" becomes the name "X".
        while (caption.endsWith(u':') || caption.endsWith(u' '))
            caption.chop(1);
        const QString name = QString::fromUtf8(entryWords[n - 1].name);
        QCOMPARE(caption, name);
        QCOMPARE(entry->accessibleName(), caption);

        // A press with this entry empty: the window's line and the batch row name it alike.
        QStringList entries{"25", "0.9", "100"};
        // Emptying entry n gives the refusal sentence that names that entry, in both the window
        // and the batch row.
        entries[n - 1].clear();
        w_->press(entries[0], entries[1], entries[2]);
        const QString sentence =
            name
            + QStringLiteral(" is not a number: type a decimal number such as 25, 0.9 or 1e2.");
        QVERIFY(w_->statusLine());
        QCOMPARE(w_->statusLine()->text(), sentence);
        QCOMPARE(batchRow(entries.join(u',') + u'\n')["error"], sentence);
    }
}

QTEST_MAIN(BatchWindowTest)
#include "batch_window_test.moc"
