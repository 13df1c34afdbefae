// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

#include "SListFault.h"
#include "common/SSerInfo.h"

// One device's line in a KELVORAN_DEVICE_LIST file ("device path<TAB>friendly name", and
// "<TAB>USB location" when the entry has one). Other lines
// and comments are kept; every change replaces the file in one step, under a lock shared with
// other processes that use this class. The list is a regular file, or the regular file a symbolic
// link leads to; nothing else is read or replaced.
class CDeviceListFile {
public:
    explicit CDeviceListFile(const QString& strPath);

    // Replaces this device's line (found by its device path) or appends it.
    bool WriteEntry(const SSerInfo& entry);
    // Removes the line of the device path given; true when the file is as it should be.
    bool RemoveEntry(const QString& strDevicePath);
    const QString& Path() const { return m_strPath; }
    // The first change that failed, and why.
    const std::optional<SListFault>& Fault() const { return m_fault; }

private:
    bool Rewrite(const QString& strDevicePath, const SSerInfo* pNewEntry);
    std::optional<SListFault> Change(const QString& strDevicePath, const SSerInfo* pNewEntry) const;

    QString m_strPath;
    std::optional<SListFault> m_fault;
};
