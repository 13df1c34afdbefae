// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The core speaks UTF-8 and bytes in standard types; the command line's own code is still Qt's.
inline QString FromCore(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

inline std::string ToCore(const QString& strText) {
    return strText.toStdString();
}

inline QByteArray BytesFromCore(const std::vector<uint8_t>& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}
