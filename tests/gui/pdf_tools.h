#pragma once

// A PDF as poppler's tools read it: its text, its words with their boxes, its fonts, its
// pages as pictures.

#include <QColor>
#include <QImage>
#include <QList>
#include <QProcess>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <QtTest>

namespace pdf {

// What the tool prints, or empty with its error output as a warning.
inline QString run(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(300'000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        qWarning() << tool << arguments << process.readAllStandardError();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline QString layoutText(const QString& path)
{
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
}

struct Word {
    QRectF box; // points from the page's top-left corner
    QString text;
};

struct Page {
    QSizeF size; // points
    QList<Word> words;
};

// Every page with its words, as `pdftotext -bbox` finds them.
inline QList<Page> pages(const QString& path)
{
    QList<Page> pages;
    QXmlStreamReader xml(
        run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")}));
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == u"page") {
            pages.append({QSizeF(a.value(QLatin1String("width")).toDouble(),
                                 a.value(QLatin1String("height")).toDouble()),
                          {}});
        } else if (xml.name() == u"word" && !pages.isEmpty()) {
            const QRectF box(QPointF(a.value(QLatin1String("xMin")).toDouble(),
                                     a.value(QLatin1String("yMin")).toDouble()),
                             QPointF(a.value(QLatin1String("xMax")).toDouble(),
                                     a.value(QLatin1String("yMax")).toDouble()));
            pages.last().words.append({box, xml.readElementText()});
        }
    }
    return pages;
}

// The fonts `pdffonts` lists, each with whether it is embedded.
inline QList<std::pair<QString, bool>> fonts(const QString& path)
{
    QList<std::pair<QString, bool>> fonts;
    const QStringList lines = run(QStringLiteral("pdffonts"), {path}).split(u'\n');
    // After the two lines of column names and rules: name, type, encoding, emb, sub, uni,
    // object number, generation.
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QStringList fields = lines[i].split(u' ', Qt::SkipEmptyParts);
        if (fields.size() >= 6)
            fonts.append({fields.front(), fields[fields.size() - 5] == u"yes"});
    }
    return fonts;
}

// Page `page` (from 1) rendered at `dpi`.
inline QImage render(const QString& path, int page, int dpi, const QString& scratchPrefix)
{
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), QString::number(page),
         QStringLiteral("-l"), QString::number(page), QStringLiteral("-png"),
         QStringLiteral("-singlefile"), path, scratchPrefix});
    return QImage(scratchPrefix + QStringLiteral(".png"));
}

// The mean colour of the pixels of `box` (points) on a page rendered at `dpi`, an inner
// pixel's width clear of its edges.
inline QColor meanColour(const QImage& page, const QRectF& box, int dpi)
{
    const double k = dpi / 72.0;
    const QRect pixels(qCeil(box.left() * k) + 1, qCeil(box.top() * k) + 1,
                       qFloor(box.width() * k) - 2, qFloor(box.height() * k) - 2);
    double sum[3] = {0, 0, 0};
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            const QColor c = page.pixelColor(x, y);
            sum[0] += c.red();
            sum[1] += c.green();
            sum[2] += c.blue();
        }
    const double count = double(pixels.width()) * pixels.height();
    return QColor::fromRgbF(float(sum[0] / count / 255), float(sum[1] / count / 255),
                            float(sum[2] / count / 255));
}

// How many pixels of the page lie in its band of `margin` points all round and are not white.
inline int markedInMargin(const QImage& page, double margin, int dpi)
{
    const int band = qFloor(margin * dpi / 72.0);
    int marked = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const bool inBand = x < band || y < band || x >= page.width() - band
                                || y >= page.height() - band;
            if (inBand && qGray(page.pixel(x, y)) < 250)
                ++marked;
        }
    return marked;
}

} // namespace pdf
