/*
 * Holds back Qt's log messages until the platform is up, and turns a fatal startup message into
 * one line of advice. holdStartupMessages installs holdOrEnd and keeps the handler it replaced.
 * holdOrEnd copies each non-fatal message, with its context, into the file-level `held` vector.
 * releaseStartupMessages puts the earlier handler back and replays the held messages to it in
 * order, so the two calls pair, hold first.
 */
#include "process/startup_messages.h"

#include <QByteArray>
#include <QMessageLogContext>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace process {

namespace {

// The context's pointers are not used after the handler returns, so file, function and category
// are copied into owned byte arrays.
struct Held {
    QtMsgType type;
    QByteArray file;
    int line;
    QByteArray function;
    QByteArray category;
    QString text;
};

std::vector<Held> held;
QtMessageHandler previous = nullptr;

// "DISPLAY=:99, QT_QPA_PLATFORM=xcb": the variables that chose the display, as set.
QString setVariables()
{
    QStringList set;
    for (const char* name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY"}) {
        if (!qEnvironmentVariableIsEmpty(name))
            set << QStringLiteral("%1=%2").arg(QLatin1String(name), qEnvironmentVariable(name));
    }
    return set.join(QStringLiteral(", "));
}

QString fatalLine(const QString& fatal)
{
    QString said = fatal;
    // Earlier held messages are joined to the fatal text, so a display failure logged before the
    // fatal message still picks the display advice.
    for (const Held& message : held)
        said += u'\n' + message.text;
    const QString variables = setVariables();
    if (said.contains(QLatin1String("could not connect to display"))) {
        const QString display = qEnvironmentVariable("DISPLAY");
        return QStringLiteral("wallheat: cannot open the display %1 (%2); start an X server there, "
                              "set DISPLAY to a running one, or run under xvfb-run -a wallheat")
            .arg(display, variables);
    }
    // With QT_QPA_PLATFORM empty, the line names xcb as the plugin.
    const QString platform = qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")
                                 ? QStringLiteral("xcb")
                                 : qEnvironmentVariable("QT_QPA_PLATFORM");
    return QStringLiteral("wallheat: cannot load the Qt platform plugin \"%1\" (%2); unset "
                          "QT_QPA_PLATFORM or set it to xcb, check that the qt6-qpa-plugins "
                          "package is installed, or run under xvfb-run -a wallheat")
        .arg(platform, variables);
}

void holdOrEnd(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        // stderr is not fully buffered by default, so the line is out before _Exit, which flushes
        // nothing.
        std::fputs((fatalLine(text) + u'\n').toLocal8Bit().constData(), stderr);
        std::_Exit(1); // no abort(): a missing display is no crash and leaves no core
    }
    held.push_back({type, context.file, context.line, context.function, context.category, text});
}

} // namespace

void holdStartupMessages()
{
    previous = qInstallMessageHandler(holdOrEnd);
}

void releaseStartupMessages()
{
    qInstallMessageHandler(previous);
    for (const Held& message : held) {
        // A null byte array becomes a null pointer again, so a context that had no file keeps none
        // instead of an empty string.
        const QMessageLogContext context(message.file.isNull() ? nullptr : message.file.constData(),
                                         message.line,
                                         message.function.isNull() ? nullptr
                                                                   : message.function.constData(),
                                         message.category.isNull() ? nullptr
                                                                   : message.category.constData());
        previous(message.type, context, message.text);
    }
    // Clearing makes a second release replay nothing.
    held.clear();
}

} // namespace process
