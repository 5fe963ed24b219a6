#include "app/main_window.h"
#include "app/output_stream.h"
#include "app/scrolled_window.h"
#include "app/startup_messages.h"
#include "app/std_streams.h"

#include <QApplication>
#include <QScrollArea>
#include <QWidget>

#include <cstdio>

int main(int argc, char* argv[])
{
    app::secureStandardStreams();
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fputs("wallheat: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                   "try: xvfb-run -a wallheat\n",
                   stderr);
        return 1;
    }
    app::holdStartupMessages();
    QApplication app(argc, argv);
    app::releaseStartupMessages();
    const app::StandardStreams streams;
    const auto window = app::showScrolling(app::buildMainWindow());
    return app.exec();
}
