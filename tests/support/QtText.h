// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// For the cases that still build their files and expectations with Qt: the core's texts are
// UTF-8 std::string, its bytes std::vector<uint8_t>.
inline QString QStr(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

inline std::string StdStr(const QString& strText) {
    return strText.toStdString();
}

inline QByteArray QBytes(const std::vector<uint8_t>& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

inline QStringList QStrs(const std::vector<std::string>& texts) {
    QStringList list;
    for (const std::string& strText : texts) {
        list.append(QStr(strText));
    }
    return list;
}
