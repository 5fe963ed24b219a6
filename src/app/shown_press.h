#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include "text/unavailable_actions.h"

#include <array>
#include <optional>
#include <string>

class QLineEdit;
class QPainter;
class QWidget;

namespace results {
class NoticeLine;
class StatusLine;
} // namespace results

namespace app {

struct SolvedPress;

// The press whose results are on screen: the entries as it read them and its notices, on
// the notice line. While the entries hold other texts, the line first says that the
// results are that press's; put back as they were, it says so no more.
class ShownPress : public QObject {
    Q_OBJECT

public:
    ShownPress(QWidget& mainWindow, const std::array<QLineEdit*, 3>& entries,
               results::NoticeLine& noticeLine, results::StatusLine& statusLine);

    // A press that found an answer: its notices in place of any earlier ones.
    void pressed(const SolvedPress& press);
    // A press of `entries` that found none: with the results go their notices, and the
    // failure line says why. While the entries hold other texts, the line first says that
    // it is for that press's entries.
    void failed(const std::array<QString, 3>& entries, const QString& failure);

    // With no results on screen, says on the notice line why an action that needs them did
    // nothing: the last SOLVE failed, or none has been pressed.
    void refuse(text::ResultsAction action);

    // Draws the window, in its own coordinates, as the press left it: the entries as it
    // read them, its notices without the one that they have changed since, and no line
    // about a text refused since.
    void drawPicture(QPainter& painter) const;

private:
    void entriesEdited();
    // Whether the entries hold other texts than `texts`.
    bool entriesDiffer(const std::array<QString, 3>& texts) const;
    // The texts as a notice names them: without their blanks.
    static std::array<std::string, 3> named(const std::array<QString, 3>& texts);
    QStringList shownSentences() const;
    void showFailure();

    QWidget& mainWindow_;
    std::array<QLineEdit*, 3> entries_;
    results::NoticeLine& noticeLine_;
    results::StatusLine& statusLine_;
    std::optional<std::array<QString, 3>> texts_; // the press's, while its results are on screen
    QStringList sentences_;                       // its notices
    bool edited_ = false;                         // the entries hold other texts than it read
    bool failed_ = false;                         // the last SOLVE found no answer
    // The failed press's entries and failure, while its line is on screen.
    std::optional<std::array<QString, 3>> failedTexts_;
    QString failure_;
    bool failureEdited_ = false;  // the entries hold other texts than the failed press read
    bool showingFailure_ = false; // the failure's own line is being put up
};

} // namespace app
