/*
 * Checks report::withAuthor by reading its output with a real PDF reader. A three-page PDF is
 * drawn into memory by QPdfWriter and given an author. The pdfinfo tool must then read it without
 * complaint, with the new author and the original title and page count. The test also follows the
 * cross-reference table's byte offsets to the object headers they name, so bytes shifted without
 * the table being updated fail the test. A second test expects the bytes back unchanged for an
 * empty author, a truncated file or input that is not a PDF.
 */
#include "report/pdf_author.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A PDF of a few pages of text, made by Qt's writer as a report is.
QByteArray madePdf()
{
    // The buffer collects all of the writer's output, but its bytes form a finished PDF only once
    // the painter has ended.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(QStringLiteral("North wall"));
    writer.setCreator(QStringLiteral("wallheat"));
    QPainter painter(&writer);
    for (int page = 0; page < 3; ++page) {
        // A new page is started before the second and third pages only, so the document has
        // exactly three pages, as the Pages check below expects.
        if (page > 0)
            writer.newPage();
        painter.drawText(100, 100, QStringLiteral("Page %1").arg(page + 1));
    }
    painter.end();
    return buffer.data();
}

// What pdfinfo reads from the bytes, and what it complains of.
std::pair<QString, QString> pdfinfo(const QByteArray& pdf)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("r.pdf")));
    file.open(QIODevice::WriteOnly);
    file.write(pdf);
    file.close();
    QProcess reader;
    reader.start(QStringLiteral("pdfinfo"), {file.fileName()});
    // waitForFinished uses Qt's default timeout of 30 seconds; both output streams are read only
    // after it returns.
    reader.waitForFinished();
    return {QString::fromUtf8(reader.readAllStandardOutput()),
            QString::fromUtf8(reader.readAllStandardError())};
}

} // namespace

class PdfAuthorTest : public QObject {
    Q_OBJECT

private slots:
    void readersFindTheAuthorAndEveryObject_data()
    {
        QTest::addColumn<QString>("author");
        QTest::newRow("plain") << QStringLiteral("A. Engineer");
        // Parentheses and a backslash are the characters a PDF literal string has to escape, so
        // this row tests the author's quoting.
        QTest::newRow("brackets and a backslash") << QStringLiteral("(Ann) \\ <Lee>");
        // Characters beyond Latin-1, one of them outside the Basic Multilingual Plane, which
        // pdfinfo has to print back as the same UTF-8.
        QTest::newRow("beyond Latin-1") << QStringLiteral("Zoë Łukasiewicz 😀");
    }

    void readersFindTheAuthorAndEveryObject()
    {
        QFETCH(QString, author);
        const QByteArray pdf = report::withAuthor(madePdf(), author);
        const auto [info, complaints] = pdfinfo(pdf);
        QVERIFY2(complaints.isEmpty(), qPrintable(complaints));
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("\\nAuthor: +")
                                                  + QRegularExpression::escape(author)
                                                  + QStringLiteral("\\n"))),
                 qPrintable(info));
        QVERIFY(info.contains(QRegularExpression(QStringLiteral("^Title: +North wall\\n"))));
        QVERIFY(info.contains(QRegularExpression(QStringLiteral("Pages: +3\\n"))));

        // Every object the table names starts where the table says.
        const qsizetype xref =
            pdf.mid(pdf.lastIndexOf("startxref\n") + 10).split('\n')[0].trimmed().toLongLong();
        // The number after the last startxref is the table's byte offset, and the table must begin
        // there with "xref" and a subsection that starts at object 0.
        QVERIFY(pdf.mid(xref).startsWith("xref\n0 "));
        const QList<QByteArray> lines = pdf.mid(xref).split('\n');
        // lines[1] is the subsection header "0 N", and N is the object count. Entry k is at
        // lines[2 + k] because lines[2] holds object 0's free entry.
        const int count = lines[1].split(' ')[1].toInt();
        for (int k = 1; k < count; ++k) {
            const QByteArray& entry = lines[2 + k];
            // Only in-use entries, which end in "n ", point at objects. Their first ten characters
            // are the byte offset, as in the fixed-width entry format.
            if (entry.endsWith("n "))
                QVERIFY2(pdf.mid(entry.left(10).toLongLong())
                             .startsWith(QByteArray::number(k) + " 0 obj"),
                         qPrintable(QStringLiteral("object %1").arg(k)));
        }
    }

    void anEmptyAuthorOrAStrangePdfIsLeftAsItIs()
    {
        const QByteArray pdf = madePdf();
        QCOMPARE(report::withAuthor(pdf, QString()), pdf);
        // Dropping the last ten bytes cuts off the end of the trailer, so what is left is not a
        // complete PDF.
        const QByteArray cut = pdf.left(pdf.size() - 10);
        QCOMPARE(report::withAuthor(cut, QStringLiteral("A. Engineer")), cut);
        QCOMPARE(report::withAuthor("not a PDF", QStringLiteral("A. Engineer")),
                 QByteArray("not a PDF"));
    }
};

QTEST_MAIN(PdfAuthorTest)
#include "pdf_author_test.moc"
