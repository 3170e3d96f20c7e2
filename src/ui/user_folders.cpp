/*
 * Asks the platform layer first, so Qt's writable path is returned only when folders are known.
 */
#include "ui/user_folders.h"

#include "platform/platform.h"

namespace padwright {

QString UsableLocation(QStandardPaths::StandardLocation where) {
    if (!platform::UserFoldersKnown(where == QStandardPaths::CacheLocation)) return QString();
    return QStandardPaths::writableLocation(where);
}

}  // namespace padwright
