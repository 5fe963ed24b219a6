#pragma once

#include <QString>
#include <QStringList>

namespace sweep {
class SweepFactory;
}

namespace app {

// Where the sweep plugin is looked for, in order: where the package installs it,
// where an install under another prefix puts it beside the program, and, for a
// program run from the build tree, where the build writes it. Never the current
// directory or the environment.
QStringList sweepPluginPaths();

// The sweep plugin from the first of `paths` that exists, loaded once and kept;
// null, with the reason in `error`, when there is none or it does not load.
sweep::SweepFactory* loadSweepFactory(const QStringList& paths, QString& error);

} // namespace app
