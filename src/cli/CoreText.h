// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>
#include <string>

// The core's texts in Qt's types, at the few places the command line calls it.
inline std::string FromCore(QStringView text) {
    return text.toString().toStdString();
}
inline QString ToCore(const std::string& strText) {
    return QString::fromStdString(strText);
}
