#include "widgets/window_icon.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QImageReader>
#include <QMetaObject>
#include <QObject>
#include <QPixmap>
#include <QString>

namespace widgets {

namespace {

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
