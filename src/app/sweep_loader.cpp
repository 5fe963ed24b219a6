#include "app/sweep_loader.h"

#include "sweep/sweep_plugin.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPluginLoader>

namespace app {

QStringList sweepPluginPaths()
{
    const QString programDir = QCoreApplication::applicationDirPath();
    QStringList paths{QStringLiteral(WALLHEAT_SWEEP_PLUGIN),
                      programDir + u'/' + QStringLiteral(WALLHEAT_SWEEP_PLUGIN_FROM_BIN)};
    // The build's own copy only for a program run from the build: an installed
    // program never loads code from a directory that may since belong to anyone.
    if (programDir.startsWith(QStringLiteral(WALLHEAT_BUILD_DIR "/")))
        paths << QStringLiteral(WALLHEAT_SWEEP_PLUGIN_BUILT);
    return paths;
}

sweep::SweepFactory* loadSweepFactory(const QStringList& paths, QString& error)
{
    for (const QString& path : paths) {
        if (!QFileInfo::exists(path))
            continue;
        // Kept loaded for the rest of the run: the windows it made live on.
        QPluginLoader loader(path);
        if (auto* factory = qobject_cast<sweep::SweepFactory*>(loader.instance()))
            return factory;
        error = loader.isLoaded() ? QStringLiteral("%1 is not a sweep plugin.").arg(path)
                                  : loader.errorString();
        return nullptr;
    }
    error = QStringLiteral("no plugin at %1.").arg(paths.join(QStringLiteral(" or ")));
    return nullptr;
}

} // namespace app
