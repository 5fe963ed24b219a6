#include "app/command_line.h"
#include "app/main_window.h"
#include "app/output_stream.h"
#include "app/scrolled_window.h"
#include "app/startup_messages.h"
#include "app/std_streams.h"
#include "app/window_icon.h"
#include "cli/batch.h"

#include <QApplication>
#include <QFile>
#include <QScrollArea>
#include <QStringList>
#include <QWidget>

#include <cstdio>

int main(int argc, char* argv[])
{
    // Rows written to the /dev/null that stands in for a closed stream would be lost unseen.
    const app::ClosedStreams closed = app::secureStandardStreams();
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const app::CommandLine commandLine = app::parseCommandLine(arguments);
    switch (commandLine.action) {
    case app::CommandLine::Action::Help:
        std::fputs(app::helpText().toLocal8Bit().constData(), stdout);
        return 0;
    case app::CommandLine::Action::Version:
        std::fputs(app::versionText().toLocal8Bit().constData(), stdout);
        return 0;
    case app::CommandLine::Action::Usage:
        std::fprintf(stderr, "wallheat: %s\n%s", commandLine.error.toLocal8Bit().constData(),
                     app::helpText().toLocal8Bit().constData());
        return 2;
    case app::CommandLine::Action::Solve:
    case app::CommandLine::Action::Batch:
        if (closed.output) {
            std::fputs("wallheat: cannot write the results: standard output is closed\n", stderr);
            return 2;
        }
        if (commandLine.action == app::CommandLine::Action::Solve) {
            // The values as the bytes given, echoed unchanged in the row.
            const int first = commandLine.solveArgument;
            return cli::runSolve(argv[first], argv[first + 1], argv[first + 2], commandLine.format);
        }
        if (closed.input && commandLine.batchFile == QStringLiteral("-")) {
            std::fputs("wallheat: cannot read standard input: it is closed\n", stderr);
            return 2;
        }
        return cli::runBatch(QFile::encodeName(commandLine.batchFile).toStdString(),
                             commandLine.format);
    case app::CommandLine::Action::Window:
        break;
    }

    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fputs("wallheat: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                   "try: xvfb-run -a wallheat\n",
                   stderr);
        return 1;
    }
    app::holdStartupMessages();
    // The desktop entry's id: X11 takes the window class from the application's
    // name, Wayland the app id from the desktop file name.
    const QString id = QStringLiteral("org.example.wallheat");
    QApplication::setApplicationName(id);
    QApplication app(argc, argv);
    app::releaseStartupMessages();
    QGuiApplication::setDesktopFileName(id);
    // The installed icon, or the copy carried inside the program.
    app::setWindowIcons(id);
    const app::StandardStreams streams;
    const auto window = app::showScrolling(app::buildMainWindow().window);
    return app.exec();
}
