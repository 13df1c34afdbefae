// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/DeviceEntryRules.h"

#include "serial/UsbLocationRules.h"

namespace {
constexpr QChar kFieldSeparator = u'\t';
constexpr QChar kCommentMark = u'#';
constexpr QStringView kUsbDeviceInterfaceClass = u"{a5dcbf10-6530-11d2-901f-00c04fb951ed}";

QString HexId(uint16_t nId) {
    return QStringLiteral("%1").arg(nId, 4, 16, QLatin1Char('0')).toLower();
}
}  // namespace

std::optional<SSerInfo> ParseDeviceListLine(QStringView line) {
    const QStringView trimmed = line.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(kCommentMark)) {
        return std::nullopt;
    }
    const qsizetype nTab = trimmed.indexOf(kFieldSeparator);
    if (nTab < 0) {
        return std::nullopt;
    }
    const QStringView path = trimmed.left(nTab).trimmed();
    QStringView name = trimmed.mid(nTab + 1).trimmed();
    SUsbLocation location;
    // A last column that is no location belongs to the name, as in lists written before
    // locations were.
    const qsizetype nLastTab = name.lastIndexOf(kFieldSeparator);
    if (nLastTab >= 0) {
        if (const auto parsed = ParseUsbLocation(name.mid(nLastTab + 1).trimmed())) {
            location = *parsed;
            name = name.left(nLastTab).trimmed();
        }
    }
    if (path.isEmpty() || name.isEmpty()) {
        return std::nullopt;
    }
    return SSerInfo{path.toString(), name.toString(), location};
}

SSerInfo FormatSystemDevice(uint16_t nVendorId, uint16_t nProductId, const QString& strSerialNumber,
                            const QString& strDescription, const QString& strPortName) {
    const QString strInstance = strSerialNumber.isEmpty() ? strPortName : strSerialNumber;
    const QString strPath = QStringLiteral("\\\\?\\usb#vid_") + HexId(nVendorId) +
                            QStringLiteral("&pid_") + HexId(nProductId) + u'#' + strInstance +
                            u'#' + kUsbDeviceInterfaceClass.toString();
    const QString strName = (u'(' + strPortName + QStringLiteral(") ") + strDescription).trimmed();
    return SSerInfo{strPath, strName};
}
