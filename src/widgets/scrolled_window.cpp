#include "widgets/scrolled_window.h"

#include <QFocusEvent>
#include <QPalette>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>

namespace widgets {

namespace {

// The window's scroll area is a Tab stop only while it has something to scroll, and then
// its frame shows that it has the focus: the arrow keys scroll the drawing.
class ScrollingWindow final : public QScrollArea {
public:
    ScrollingWindow()
    {
        for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()})
            connect(bar, &QScrollBar::rangeChanged, this, [this] { updateFocusPolicy(); });
        updateFocusPolicy();
    }

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        QScrollArea::focusInEvent(event);
        setFrameShape(QFrame::Box);
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        QScrollArea::focusOutEvent(event);
        setFrameShape(QFrame::NoFrame);
    }

private:
    void updateFocusPolicy()
    {
        const bool scrolls = horizontalScrollBar()->maximum() > horizontalScrollBar()->minimum()
                             || verticalScrollBar()->maximum() > verticalScrollBar()->minimum();
        setFocusPolicy(scrolls ? Qt::StrongFocus : Qt::NoFocus);
        if (!scrolls && hasFocus())
            focusNextChild();
    }
};

} // namespace

QSize fittedWindowSize(QSize drawing, QSize available, int scrollBar)
{
    QSize size = drawing;
    bool wide = false;
    bool tall = false;
    // Twice: the bar that one direction needs can make the other not fit either.
    for (int pass = 0; pass < 2; ++pass) {
        if (!wide && size.width() > available.width()) {
            wide = true;
            size.rheight() += scrollBar;
        }
        if (!tall && size.height() > available.height()) {
            tall = true;
            size.rwidth() += scrollBar;
        }
    }
    return size.boundedTo(available);
}

std::unique_ptr<QScrollArea> showScrolling(std::unique_ptr<QWidget> drawing)
{
    std::unique_ptr<QScrollArea> window = std::make_unique<ScrollingWindow>();
    window->setObjectName(QStringLiteral("mainScrollArea"));
    window->setWindowTitle(drawing->windowTitle());
    window->setFrameShape(QFrame::NoFrame);
    window->setWidgetResizable(false);
    // Beyond the drawing, a larger window is white as the drawing is.
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, Qt::white);
    window->setPalette(palette);
    window->viewport()->setBackgroundRole(QPalette::Window);
    window->viewport()->setAutoFillBackground(true);

    const QSize drawingSize = drawing->size();
    QWidget* focus = drawing->focusWidget();
    window->setWidget(drawing.release());
    if (focus)
        focus->setFocus();

    const int scrollBar = window->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr,
                                                       window.get());
    const QSize available = window->screen()->availableGeometry().size();
    const QSize size = fittedWindowSize(drawingSize, available, scrollBar);
    window->resize(size);
    // Cut to the screen: maximised, so a window manager fits its frame in too.
    if (size.width() < drawingSize.width() || size.height() < drawingSize.height())
        window->showMaximized();
    else
        window->show();
    return window;
}

} // namespace widgets
