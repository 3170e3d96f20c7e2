// The tables' UTF-8 text as the window's strings.
#pragma once

#include <QString>
#include <QStringList>
#include <string_view>

#include "layout/window_texts.h"

namespace padwright {

inline QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The window's font families.
inline QStringList FontFamilies() {
    QStringList families;
    for (std::string_view family : kFontFamilies) families << Q(family);
    return families;
}

}  // namespace padwright
