#include "app/main_window.h"

#include "app/copy_results.h"
#include "app/credits.h"
#include "app/shown_press.h"
#include "app/solve.h"
#include "app/study_actions.h"
#include "results/notice_line.h"
#include "results/results_panel.h"
#include "results/status_line.h"
#include "schematic/wall_schematic.h"
#include "text/failures.h"
#include "text/names.h"
#include "widgets/label.h"

#include <QAction>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPoint>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

namespace app {

namespace {

constexpr int entryCharacters = 8; // average characters
constexpr int entryBorder = 5;     // px
constexpr int buttonCharacters = 8;
// Characters an entry holds: far beyond any typed number (a double is exact in
// some 770 significant digits, and nobody types even those), yet a text this
// long still lays out at once. A longer text is refused whole, never cut short.
constexpr int entryMaxLength = 1'000;

constexpr const char* title = "Conduction, Convection & Radiation in a plane wall";
constexpr widgets::LabelRow heading{title, "algerian 18 bold italic", "red", {150, 30}};
constexpr widgets::LabelRow inputsHeading{"Inputs",
                                          "times 20 bold",
                                          widgets::defaultColour,
                                          {700, 190}};

// Each entry right of its caption, in creation order.
struct EntryRow {
    widgets::LabelRow caption;
    const char* name; // objectName of the entry
    QPoint at;
};

constexpr EntryRow entryRows[] = {
    {{text::entryCaptions[0], "times 15 bold", widgets::defaultColour, {700, 250}},
     "entry1",
     {990, 250}},
    {{text::entryCaptions[1], "times 15 bold", widgets::defaultColour, {700, 290}},
     "entry2",
     {920, 290}},
    {{text::entryCaptions[2], "times 15 bold", widgets::defaultColour, {700, 330}},
     "entry3",
     {830, 330}},
};

constexpr const char* buttonName = "button1";
constexpr QPoint buttonAt(950, 330);

QLineEdit* placeEntry(QWidget& mainWindow, const EntryRow& row, int entryNumber)
{
    auto* entry = new QLineEdit(&mainWindow);
    entry->setObjectName(QString::fromLatin1(row.name));
    const std::string_view name = text::entryName(entryNumber);
    entry->setAccessibleName(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    // One over the limit, so Qt cuts a huge paste before laying it out and the
    // entry can tell a text that was too long from one that just fits.
    entry->setMaxLength(entryMaxLength + 1);
    // A sunken border: dark above and left, light below and right.
    entry->setStyleSheet(QStringLiteral("QLineEdit { border: %1px solid; border-color: #8a8a8a "
                                        "#d0d0d0 #d0d0d0 #8a8a8a; background: white; }")
                             .arg(entryBorder));
    const QFontMetrics metrics(entry->font());
    // The 4 px are QLineEdit's own margins between its frame and its text, 2 px each side.
    entry->setFixedWidth(entryCharacters * metrics.averageCharWidth() + 2 * entryBorder + 4);
    entry->move(row.at);
    return entry;
}

// A text beyond the limit gives the entry back what it held and says why.
void refuseLongText(results::StatusLine& statusLine, QLineEdit* entry, int entryNumber)
{
    QObject::connect(entry, &QLineEdit::textChanged, entry,
                     [&statusLine, entry, entryNumber,
                      previous = QString()](const QString& text) mutable {
                         if (text.size() <= entryMaxLength) {
                             previous = text;
                             return;
                         }
                         entry->setText(previous);
                         statusLine.show(
                             QString::fromStdString(text::entryTooLongSentence(entryNumber)));
                     });
}

QPushButton* placeButton(QWidget& mainWindow)
{
    auto* button = new QPushButton(QStringLiteral("SOLVE"), &mainWindow);
    button->setObjectName(QString::fromLatin1(buttonName));
    button->setAutoDefault(true); // Return on the focused button presses it
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QFontMetrics metrics(button->font());
    const QSize text(buttonCharacters * metrics.averageCharWidth(), metrics.height());
    button->setFixedWidth(
        button->style()->sizeFromContents(QStyle::CT_PushButton, &option, text, button).width());
    button->adjustSize();
    button->move(buttonAt);
    return button;
}

// An action that needs results, asked for by its keys while there are none, says why
// instead of doing nothing; on the menu it stays greyed.
void sayWhyWhenUnavailable(QWidget& window, QAction& action, text::ResultsAction which,
                           ShownPress& shown)
{
    auto* keys = new QShortcut(action.shortcut(), &window);
    keys->setContext(action.shortcutContext());
    keys->setEnabled(!action.isEnabled());
    QObject::connect(&action, &QAction::changed, keys,
                     [keys, &action] { keys->setEnabled(!action.isEnabled()); });
    QObject::connect(keys, &QShortcut::activated, &shown, [&shown, which] { shown.refuse(which); });
}

} // namespace

MainWindowUi buildMainWindow()
{
    MainWindowUi ui;
    ui.window = std::make_unique<QWidget>();
    QWidget& window = *ui.window;
    window.setObjectName(QStringLiteral("mainWindow"));
    window.setWindowTitle(QString::fromUtf8(title));
    window.resize(1290, 750);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, Qt::white);
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    // Holders only: their widgets come with the first SOLVE that needs them.
    ui.statusLine = new results::StatusLine(window);
    ui.noticeLine = new results::NoticeLine(window, *ui.statusLine);
    ui.results = new results::ResultsPanel(window);

    widgets::placeLabel(&window, heading);
    schematic::drawWallSchematic(window);

    widgets::placeLabel(&window, inputsHeading);
    for (int i = 0; i < 3; ++i) {
        QLabel* caption = widgets::placeLabel(&window, entryRows[i].caption);
        ui.entries[i] = placeEntry(window, entryRows[i], i + 1);
        refuseLongText(*ui.statusLine, ui.entries[i], i + 1);
        caption->setBuddy(ui.entries[i]); // the caption labels its entry
    }
    ui.solve = placeButton(window);
    drawCreditsBox(window);
    ui.shownPress = new ShownPress(window, ui.entries, *ui.noticeLine, *ui.statusLine);
    ui.copyResults = installCopyResults(window);
    const StudyActions study = installStudyActions(window, ui.entries, sweepPluginPaths(),
                                                   [shown = ui.shownPress](QPainter& painter) {
                                                       shown->drawPicture(painter);
                                                   });
    ui.sweep = study.sweep;
    ui.saveReport = study.saveReport;
    sayWhyWhenUnavailable(window, *ui.copyResults, text::ResultsAction::CopyResults,
                          *ui.shownPress);
    sayWhyWhenUnavailable(window, *ui.saveReport, text::ResultsAction::SaveReport, *ui.shownPress);

    QObject::connect(ui.solve, &QPushButton::clicked, &window,
                     [entries = ui.entries, results = ui.results, statusLine = ui.statusLine,
                      copy = ui.copyResults, report = ui.saveReport, shown = ui.shownPress] {
                         solve(entries, *results, *statusLine, *copy, *report, *shown);
                     });
    for (QLineEdit* entry : ui.entries)
        QObject::connect(entry, &QLineEdit::returnPressed, ui.solve, &QPushButton::click);
    QWidget::setTabOrder(ui.entries[0], ui.entries[1]);
    QWidget::setTabOrder(ui.entries[1], ui.entries[2]);
    QWidget::setTabOrder(ui.entries[2], ui.solve);
    ui.entries[0]->setFocus();
    return ui;
}

} // namespace app
