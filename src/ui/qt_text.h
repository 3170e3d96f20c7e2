// The tables' UTF-8 text as the window's strings.
#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>
#include <QStringList>
#include <string>
#include <string_view>

#include "layout/tool_texts.h"
#include "layout/window_texts.h"

namespace padwright {

inline QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A path as the platform layer's file functions take it: UTF-8 on every
// system (QFile::encodeName would give Windows' ANSI code page).
inline std::string FilePath(const QString& path) { return path.toUtf8().toStdString(); }

// The keys of one of the window's actions (kKeyActions), each of its rows.
inline QList<QKeySequence> KeysOfAction(std::string_view action) {
    QList<QKeySequence> keys;
    for (const KeyAction& k : kKeyActions)
        if (k.action == action) keys << QKeySequence(Q(k.keys), QKeySequence::PortableText);
    return keys;
}

// The window's font families.
inline QStringList FontFamilies() {
    QStringList families;
    for (std::string_view family : kFontFamilies) families << Q(family);
    return families;
}

}  // namespace padwright
