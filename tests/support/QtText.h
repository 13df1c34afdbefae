// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <string>
#include <string_view>

// For the cases that still build their files and expectations with Qt: the core's texts are
// UTF-8 std::string.
inline QString QStr(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

inline std::string StdStr(const QString& strText) {
    return strText.toStdString();
}
