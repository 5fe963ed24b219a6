// The least a Qt Widgets program pays to show a window: 1290 x 750 with one
// label, red text where wallheat's heading is, so one probe times both.
#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(1290, 750);
    QLabel label(QStringLiteral("Start-up floor"), &window);
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    label.setPalette(palette);
    label.move(150, 35);
    window.show();
    return app.exec();
}
