// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "serial/SSerInfo.h"

// One device's line in a KELVORAN_DEVICE_LIST file ("device path<TAB>friendly name", and
// "<TAB>USB location" when the entry has one). Other lines
// and comments are kept; every change replaces the file in one step, under a lock shared with
// other processes that use this class.
class CDeviceListFile {
public:
    explicit CDeviceListFile(const QString& strPath);

    // Replaces this device's line (found by its device path) or appends it.
    bool WriteEntry(const SSerInfo& entry);
    // Removes the line of the device path given; true when the file is as it should be.
    bool RemoveEntry(const QString& strDevicePath);
    const QString& Path() const { return m_strPath; }

private:
    bool Rewrite(const QString& strDevicePath, const SSerInfo* pNewEntry);

    QString m_strPath;
};
