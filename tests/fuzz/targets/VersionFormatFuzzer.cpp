// SPDX-License-Identifier: GPL-3.0-or-later
// The firmware version as the window shows it, for any eight bytes the device could answer:
// three hexadecimal pairs and a decimal number, dot-separated.
#include <QRegularExpression>
#include <cstdlib>
#include <cstring>

#include "link/FirmwareVersion.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
    uint8_t abyVersion[8] = {};
    std::memcpy(abyVersion, pData, std::min(nSize, sizeof abyVersion));
    static const QRegularExpression kShape(
        QStringLiteral("^[0-9A-F]{2}\\.[0-9A-F]{2}\\.[0-9A-F]{2}\\.[0-9]{2,3}$"));
    const QString strVersion = FormatFirmwareVersion(abyVersion);
    if (!kShape.match(strVersion).hasMatch() || strVersion.sliced(9).toInt() != abyVersion[3] ||
        strVersion.first(2).toInt(nullptr, 16) != abyVersion[0]) {
        std::abort();
    }
    return 0;
}
