// The tables' UTF-8 text as the window's strings.
#pragma once

#include <QString>
#include <QStringList>
#include <string>
#include <string_view>

#include "layout/window_texts.h"

namespace padwright {

inline QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A path as the platform layer's file functions take it: UTF-8 on every
// system (QFile::encodeName would give Windows' ANSI code page).
inline std::string FilePath(const QString& path) { return path.toUtf8().toStdString(); }

// The window's font families.
inline QStringList FontFamilies() {
    QStringList families;
    for (std::string_view family : kFontFamilies) families << Q(family);
    return families;
}

}  // namespace padwright
