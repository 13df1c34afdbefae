// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/UsbLocationRules.h"

#include <QList>
#include <algorithm>

namespace {
constexpr QChar kSerialSeparator = u'/';
constexpr QChar kBusSeparator = u'-';
constexpr QChar kHubSeparator = u'.';

bool IsNumber(QStringView text) {
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}
}  // namespace

bool IsSameUsbDevice(const SUsbLocation& recorded, const SUsbLocation& found) {
    if (!recorded.IsKnown()) {
        return true;
    }
    if (!recorded.strPortPath.isEmpty() && !found.strPortPath.isEmpty()) {
        return recorded.strPortPath == found.strPortPath;
    }
    return !recorded.strSerialNumber.isEmpty() && recorded.strSerialNumber == found.strSerialNumber;
}

bool IsUsbPortPath(QStringView text) {
    const qsizetype nDash = text.indexOf(kBusSeparator);
    if (nDash < 0 || !IsNumber(text.left(nDash))) {
        return false;
    }
    const QList<QStringView> ports = text.mid(nDash + 1).split(kHubSeparator);
    return std::all_of(ports.begin(), ports.end(), IsNumber);
}

QString FormatUsbLocation(const SUsbLocation& location) {
    if (location.strSerialNumber.isEmpty()) {
        return location.strPortPath;
    }
    return location.strPortPath + kSerialSeparator + location.strSerialNumber;
}

std::optional<SUsbLocation> ParseUsbLocation(QStringView text) {
    const qsizetype nSlash = text.indexOf(kSerialSeparator);
    const QStringView portPath = nSlash < 0 ? text : text.left(nSlash);
    const QStringView serial = nSlash < 0 ? QStringView() : text.mid(nSlash + 1);
    if (!portPath.isEmpty() && !IsUsbPortPath(portPath)) {
        return std::nullopt;
    }
    const SUsbLocation location{portPath.toString(), serial.toString()};
    if (!location.IsKnown()) {
        return std::nullopt;
    }
    return location;
}
