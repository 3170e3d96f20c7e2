// The tables' UTF-8 text as the window's strings.
#pragma once

#include <QString>
#include <string_view>

namespace padwright {

inline QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace padwright
