#include "app/report_command.h"

#include "app/main_window.h"
#include "app/shown_press.h"
#include "app/solve.h"
#include "cli/cli_run.h"
#include "cli/command_line.h"
#include "model/balance_answer.h"
#include "model/solve_case.h"
#include "model/wall_figures.h"
#include "report/case_report.h"
#include "text/balance_answer_text.h"
#include "text/balance_check.h"
#include "text/report_text.h"
#include "text/version.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QLineEdit>
#include <QPainter>
#include <QString>

#include <array>
#include <cstdio>
#include <string>

namespace app {

namespace {

void say(const std::string& sentence)
{
    std::fprintf(stderr, "wallheat: %s\n", sentence.c_str());
}

// Standard error is for what went wrong with the report: Qt's notes about the session it runs
// in (no runtime directory on a server) are left out, its errors are not.
QtMessageHandler qtMessages = nullptr;

void errorsOnly(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtCriticalMsg && type != QtFatalMsg)
        return;
    if (qtMessages)
        qtMessages(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

int runReportCommand(const cli::CommandLine& commandLine, const process::ClosedStreams& closed,
                     char* argv[])
{
    const int status = cli::runCommandLineAction(commandLine, closed, argv).value_or(2);
    const int first = commandLine.solveArgument;
    const std::array<std::string, 3> typed{argv[first], argv[first + 1], argv[first + 2]};
    if (status == 1) {
        std::string failure;
        if (commandLine.balance)
            text::appendBalanceFailure(failure,
                                       model::solveBalanceCase(typed[0], typed[1], typed[2],
                                                               commandLine.figures));
        else
            failure = text::failureLine(model::solveCase(typed[0], typed[1], typed[2]));
        say(text::report::noReportSentence(failure));
        return status;
    }
    if (status != 0)
        return status;

    // The file's name as the bytes given, whatever the locale makes of them, as --batch takes
    // its file's.
    const QByteArray name(argv[commandLine.reportArgument] + commandLine.reportValueAt);

    // The window, drawn where no display is needed.
    int qtArgc = 3;
    char platform[] = "-platform";
    char offscreen[] = "offscreen";
    char* qtArgv[] = {argv[0], platform, offscreen, nullptr};
    qtMessages = qInstallMessageHandler(errorsOnly);
    QApplication::setApplicationName(QStringLiteral("org.example.wallheat"));
    QApplication application(qtArgc, qtArgv);
    MainWindowUi ui = buildMainWindow();
    std::array<QString, 3> entries;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        entries[i] = QString::fromUtf8(typed[i].data(), static_cast<qsizetype>(typed[i].size()));
        ui.entries[i]->setText(entries[i]);
    }
    report::ReportDetails details;
    details.title = commandLine.title;
    details.author = commandLine.author;
    details.paper = commandLine.paper.isEmpty()      ? report::localePaper()
                    : commandLine.paper == u"letter" ? report::Paper::Letter
                                                     : report::Paper::A4;
    details.pipeReader = report::PipeReader::Wait;
    const QString version = QString::fromUtf8(text::programVersion);
    const model::SolvedCase solved = model::solveCase(typed[0], typed[1], typed[2]);
    // The classic wall with the iteration's answer has both answers and the window; any other
    // wall, or entries the iteration gives none, the balance's alone.
    const bool iterating = !commandLine.balance || model::isClassic(commandLine.figures);
    report::ReportWritten written;
    if (iterating && solved.solved()) {
        showPress({entries, solved}, *ui.results, *ui.statusLine, *ui.copyResults, *ui.saveReport,
                  *ui.shownPress);
        written = report::writeReport(
            name, *ui.window, entries, version, QDateTime::currentDateTime(),
            [shown = ui.shownPress](QPainter& painter) { shown->drawPicture(painter); }, details,
            commandLine.tolerances);
    } else if (commandLine.balance) {
        written = report::writeBalanceReport(name, entries, commandLine.figures,
                                             ui.window->windowTitle(), version,
                                             QDateTime::currentDateTime(), details,
                                             commandLine.tolerances);
    } else {
        return 1;
    }
    if (!written) {
        say(written.error.toStdString());
        return 2;
    }
    return 0;
}

} // namespace app
