// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/CDeviceListFileSource.h"

#include <QFile>

#include "serial/DeviceEntryRules.h"

CSerInfoArray CDeviceListFileSource::ListDevices() const {
    CSerInfoArray list;
    QFile file(m_strPath);
    if (!file.open(QIODevice::ReadOnly)) {
        return list;
    }
    const QString strText = QString::fromUtf8(file.readAll());
    for (QStringView line : QStringView(strText).split(u'\n')) {
        if (std::optional<SSerInfo> entry = ParseDeviceListLine(line)) {
            list.append(*entry);
        }
    }
    return list;
}
