// The user's folders for the window's own files: the state folder (recovery
// copies, the recent list) and the cache folder (pictures).
#pragma once

#include <QStandardPaths>
#include <QString>

namespace padwright {

// The location, or "" when there is none to use: without $XDG_..._HOME and
// without a home folder, Qt would name one at the root of the file system.
QString UsableLocation(QStandardPaths::StandardLocation where);

}  // namespace padwright
