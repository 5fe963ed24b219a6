#include "app/main_window.h"

#include <QApplication>
#include <QWidget>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fputs("wallheat: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                   "try: xvfb-run -a wallheat\n",
                   stderr);
        return 1;
    }
    QApplication app(argc, argv);
    const auto mainWindow = app::buildMainWindow();
    mainWindow->show();
    return app.exec();
}
