#include "widgets/font_string.h"

#include <QString>
#include <QStringList>

namespace widgets {

namespace {

// Neither face ships with Debian: "times" is the Times-compatible serif, and the
// display face falls back to that serif (its strings ask for bold italic already).
// Its Type1 files load slower than its OpenType ones, but their tighter line
// spacing is the one the window's fixed positions leave room for.
QStringList installedFamilies(const QString& family)
{
    if (family == u"times" || family == u"algerian")
        return {QStringLiteral("Nimbus Roman [urw]"), QStringLiteral("Nimbus Roman")};
    return {family};
}

} // namespace

QFont fontFromString(std::string_view text)
{
    const QStringList words = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))
                                  .split(u' ', Qt::SkipEmptyParts);
    QFont font;
    if (words.isEmpty())
        return font;
    font.setFamilies(installedFamilies(words.front().toLower())
                     << QStringLiteral("DejaVu Serif") << QStringLiteral("DejaVu Sans"));
    for (qsizetype i = 1; i < words.size(); ++i) {
        const QString& w = words[i];
        bool isNumber = false;
        const int size = w.toInt(&isNumber);
        if (isNumber && size > 0)
            font.setPointSize(size);
        else if (w == u"bold")
            font.setBold(true);
        else if (w == u"italic")
            font.setItalic(true);
        else if (w == u"underline")
            font.setUnderline(true);
    }
    return font;
}

} // namespace widgets
