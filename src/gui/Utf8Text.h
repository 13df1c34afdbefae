// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <string>
#include <string_view>

// The core's texts are UTF-8; the window's are Qt's. They meet here.
inline QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

inline std::string ToUtf8(const QString& strText) {
    return strText.toStdString();
}
