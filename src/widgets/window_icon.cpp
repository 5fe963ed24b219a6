#include "widgets/window_icon.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QMetaObject>
#include <QObject>
#include <QPixmap>
#include <QStandardPaths>
#include <QString>

namespace widgets {

namespace {

// Whether an icon theme has a file of `id`, where themes keep their icons ("48x48/apps",
// "apps/48"). Asking Qt's theme loader costs about 1 MiB even when no theme has the icon: it
// reads every icon engine plugin's metadata and the themes' indexes first.
bool someThemeHas(const QString& id)
{
    QStringList bases = QStandardPaths::locateAll(QStandardPaths::GenericDataLocation,
                                                  QStringLiteral("icons"),
                                                  QStandardPaths::LocateDirectory);
    bases.prepend(QDir::homePath() + QStringLiteral("/.icons"));
    const QStringList files{id + QStringLiteral(".png"), id + QStringLiteral(".svg"),
                            id + QStringLiteral(".svgz"), id + QStringLiteral(".xpm")};
    const auto folders = [](const QString& in) {
        QStringList paths;
        for (const QString& name : QDir(in).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            paths << in + u'/' + name;
        return paths;
    };
    for (const QString& base : bases)
        for (const QString& theme : folders(base))
            for (const QString& outer : folders(theme))
                for (const QString& inner : folders(outer))
                    for (const QString& file : files)
                        if (QFileInfo::exists(inner + u'/' + file))
                            return true;
    return false;
}

// Takes the theme's icon after the first expose of any window has been handled,
// which paints that window.
class ThemeIconAfterFirstPaint : public QObject {
public:
    explicit ThemeIconAfterFirstPaint(const QString& id) : QObject(qApp), id_(id) {}

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Expose) {
            qApp->removeEventFilter(this);
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (!someThemeHas(id_)) {
                        deleteLater();
                        return;
                    }
                    const QIcon themed = QIcon::fromTheme(id_);
                    if (!themed.isNull() && !themed.availableSizes().isEmpty())
                        QApplication::setWindowIcon(themed);
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    QString id_;
};

} // namespace

void setWindowIcons(const QString& id)
{
    // Read as the PNG it is: a reader free to guess would load every image plugin to ask them.
    QImageReader reader(QStringLiteral(":/icons/") + id + QStringLiteral(".png"), "png");
    reader.setAutoDetectImageFormat(false);
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(reader.read())));
    qApp->installEventFilter(new ThemeIconAfterFirstPaint(id));
}

} // namespace widgets
