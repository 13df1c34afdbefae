// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/CDeviceListFileSource.h"

#include "app/RegularFile.h"
#include "serial/DeviceEntryRules.h"

CSerInfoArray CDeviceListFileSource::ListDevices() const {
    CSerInfoArray list;
    const std::optional<QByteArray> content = ReadSmallRegularFile(m_strPath);
    if (!content) {
        return list;
    }
    const QString strText = QString::fromUtf8(*content);
    for (QStringView line : QStringView(strText).split(u'\n')) {
        if (std::optional<SSerInfo> entry = ParseDeviceListLine(line)) {
            list.append(*entry);
        }
    }
    return list;
}
