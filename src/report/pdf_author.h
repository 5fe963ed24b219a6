#pragma once

#include <QByteArray>
#include <QString>

namespace report {

// The PDF that Qt's writer made, with `author` added to its document information and its
// cross-reference table moved to match: Qt's writer has no author of its own. The bytes as
// they are when the author is empty or the PDF is not laid out as that writer lays it out.
QByteArray withAuthor(const QByteArray& pdf, const QString& author);

} // namespace report
