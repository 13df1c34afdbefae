// SPDX-License-Identifier: GPL-3.0-or-later
// The device-list file: whatever it holds, every device it lists has a path and a friendly name
// without blanks around them, and no line gives more than one device.
#include <cstdlib>

#include "FuzzInputFile.h"
#include "serial/CDeviceListFileSource.h"
#include "serial/DeviceEntryRules.h"

namespace {

bool IsTrimmed(const QString& strText) {
    return !strText.isEmpty() && strText == strText.trimmed();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
    static CFuzzInputFile input;
    const QString& strPath = input.Write(pData, nSize);
    const std::vector<SSerInfo> list = CDeviceListFileSource(strPath).ListDevices();

    const QString strText =
        QString::fromUtf8(reinterpret_cast<const char*>(pData), static_cast<qsizetype>(nSize));
    if (list.size() > strText.count(u'\n') + 1) {
        std::abort();
    }
    for (const SSerInfo& entry : list) {
        if (!IsTrimmed(entry.strDevicePath) || !IsTrimmed(entry.strFriendlyName) ||
            entry.strDevicePath.contains(u'\n') || entry.strFriendlyName.contains(u'\n')) {
            std::abort();
        }
    }
    return 0;
}
