#pragma once

#include "cli/find.h"
#include "model/tolerance.h"
#include "model/units.h"
#include "model/wall_figures.h"
#include "rows/case_row.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace cli {

// What the command line asks for. Anything it cannot take is a usage error.
struct CommandLine {
    enum class Action {
        Window,  // no options: open the window
        Help,    // --help: the usage on standard output
        Version, // --version: the name and version on standard output
        Usage,   // an unknown option or an unexpected argument; `error` says which
        Solve,   // --solve AMBIENT EMISSIVITY INSIDE: one result row on standard output
        Batch,   // --batch FILE: one row per input line on standard output
        Find,    // --find NAME: the rows of the values that meet a target, one or a batch's
    };
    Action action = Action::Window;
    QString error;
    rows::Format format = rows::Format::Csv; // --format: the rows of --solve and --batch
    // --answer balance: the rows at the balance, for the wall --wall describes (the classic
    // one unless it does).
    bool balance = false;
    model::WallFigures figures;
    // --find: what to find and where; its batch of targets is --batch's FILE, when given.
    studies::FindRequest find;
    // --tolerance: ± tolerances of the inputs and figures, which imply the balance answer;
    // --interval: the least and greatest over their box too.
    std::optional<model::Tolerances> tolerances;
    bool interval = false;
    // --units: what the balance answer's entries, figures, tolerances and columns are in.
    model::UnitSystem units = model::UnitSystem::Si;
    // --solve: the index in the arguments of AMBIENT; EMISSIVITY and INSIDE follow it.
    int solveArgument = 0;
    // --batch: the index in the arguments of FILE, a path or "-" for standard input, and
    // where in that argument it starts (after "--batch=" when written so); its bytes are
    // taken from argv as given, so a name that is not UTF-8 opens.
    int batchArgument = 0;
    int batchValueAt = 0;
    // --report FILE with --solve: the index in the arguments of FILE and where in it FILE
    // starts, as for --batch; 0 when no report is asked for. --title, --author and --paper
    // (a4 or letter; empty: the locale's paper) fill in the report.
    int reportArgument = 0;
    int reportValueAt = 0;
    // --title TEXT with --report: where its bytes are, as for --report, so that they can be
    // checked as given; 0 when no title is given.
    int titleArgument = 0;
    int titleValueAt = 0;
    QString title;
    QString author;
    QString paper;
};

// Reads the program's arguments (the first one is the program itself). Needs
// no application object, so it runs before any display is opened. The three
// arguments after --solve are its values whatever they look like, so negative
// numbers need no quoting; so is the one after --batch, --format, --answer, --wall, --tolerance,
// --units, --report, --title, --author, --paper, --find, --where, --ambient, --emissivity,
// --inside or --range. After "--" every argument is positional, and so unexpected.
CommandLine parseCommandLine(const QStringList& arguments);

// The --help text and the --version line, each ending in a line end.
QString helpText();
QString versionText();

} // namespace cli
