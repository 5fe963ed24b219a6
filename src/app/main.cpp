#include "app/main_window.h"
#include "app/report_command.h"
#include "cli/cli_run.h"
#include "cli/command_line.h"
#include "process/output_stream.h"
#include "process/startup_messages.h"
#include "process/std_streams.h"
#include "widgets/scrolled_window.h"
#include "widgets/window_icon.h"

#include <QApplication>
#include <QScrollArea>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdio>
#include <optional>

int main(int argc, char* argv[])
{
    // Rows written to the /dev/null that stands in for a closed stream would be lost unseen.
    const process::ClosedStreams closed = process::secureStandardStreams();
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const cli::CommandLine commandLine = cli::parseCommandLine(arguments);
    if (commandLine.action == cli::CommandLine::Action::Solve && commandLine.reportArgument != 0)
        return app::runReportCommand(commandLine, closed, argv);
    if (const std::optional<int> status = cli::runCommandLineAction(commandLine, closed, argv))
        return *status;

    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fputs("wallheat: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                   "try: xvfb-run -a wallheat\n",
                   stderr);
        return 1;
    }
    process::holdStartupMessages();
    // The desktop entry's id: X11 takes the window class from the application's
    // name, Wayland the app id from the desktop file name.
    const QString id = QStringLiteral("org.example.wallheat");
    QApplication::setApplicationName(id);
    QApplication app(argc, argv);
    process::releaseStartupMessages();
    QGuiApplication::setDesktopFileName(id);
    // The installed icon, or the copy carried inside the program.
    widgets::setWindowIcons(id);
    const process::StandardStreams streams;
    const auto window = widgets::showScrolling(app::buildMainWindow().window);
    return app.exec();
}
