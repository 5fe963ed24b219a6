#include "report/pdf_author.h"

#include <QRegularExpression>

#include <cstddef>

namespace report {

namespace {

// Each entry of a cross-reference table: a ten-digit offset, a generation, a kind and an end.
constexpr qsizetype entryLength = 20;

// The author as a PDF text string: UTF-16 with its byte order mark, in hexadecimal, so that
// nothing in it needs escaping.
QByteArray authorEntry(const QString& author)
{
    QByteArray utf16("\xfe\xff", 2);
    for (const QChar c : author) {
        utf16.append(static_cast<char>(c.unicode() >> 8));
        utf16.append(static_cast<char>(c.unicode() & 0xff));
    }
    return "/Author <" + utf16.toHex() + ">\n";
}

} // namespace

QByteArray withAuthor(const QByteArray& pdf, const QString& author)
{
    if (author.isEmpty())
        return pdf;
    static const QRegularExpression trailer(QStringLiteral("\\nstartxref\\n(\\d+) ?\\n%%EOF\\n?$"));
    const QString tail = QString::fromLatin1(pdf.right(64));
    const QRegularExpressionMatch end = trailer.match(tail);
    if (!end.hasMatch())
        return pdf;
    const qsizetype startxrefAt = pdf.size() - tail.size() + end.capturedStart(0);
    const qsizetype xref = end.captured(1).toLongLong();
    static const QRegularExpression infoName(QStringLiteral("/Info (\\d+) 0 R"));
    const QRegularExpressionMatch info = infoName.match(
        QString::fromLatin1(pdf.mid(startxrefAt - 256, 256)));
    static const QRegularExpression table(QStringLiteral("^xref\\n0 (\\d+)\\n"));
    const QRegularExpressionMatch head = table.match(QString::fromLatin1(pdf.mid(xref, 32)));
    if (!info.hasMatch() || !head.hasMatch())
        return pdf;
    const QByteArray object = "\n" + info.captured(1).toLatin1() + " 0 obj\n<<\n";
    const qsizetype found = pdf.indexOf(object);
    const qsizetype count = head.captured(1).toLongLong();
    const qsizetype entries = xref + head.capturedLength(0);
    if (found < 0 || found > xref || entries + count * entryLength > startxrefAt)
        return pdf;

    // Everything after the information's opening moves down by the entry's length.
    const qsizetype at = found + object.size();
    const QByteArray added = authorEntry(author);
    QByteArray out = pdf.left(at) + added + pdf.mid(at, startxrefAt - at);
    for (qsizetype k = 0; k < count; ++k) {
        const qsizetype entry = entries + added.size() + k * entryLength;
        bool read = false;
        const qlonglong offset = out.mid(entry, 10).toLongLong(&read);
        if (!read || out.at(entry + 17) != 'n' || offset <= at)
            continue;
        out.replace(entry, 10, QByteArray::number(offset + added.size()).rightJustified(10, '0'));
    }
    out += "\nstartxref\n" + QByteArray::number(xref + added.size()) + "\n%%EOF\n";
    return out;
}

} // namespace report
