/*
 * Asks Qt for a folder only after the environment has given an absolute path to build it on.
 */
#include "ui/user_folders.h"

#include <QDir>

namespace padwright {

QString UsableLocation(QStandardPaths::StandardLocation where) {
    const char* variable = where == QStandardPaths::CacheLocation ? "XDG_CACHE_HOME" : "XDG_DATA_HOME";
    const auto absolute = [](const char* name) {
        const QString value = qEnvironmentVariable(name);
        return !value.isEmpty() && QDir::isAbsolutePath(value);
    };
    // A variable that is empty or relative counts as missing; HOME then decides.
    if (!absolute(variable) && !absolute("HOME")) return QString();
    return QStandardPaths::writableLocation(where);
}

}  // namespace padwright
