// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/AttachRules.h"

#include <algorithm>

namespace {
constexpr QStringView kPortMark = u"COM";
constexpr QStringView kOpenPortMark = u"(COM";
constexpr QChar kClosePortMark = u')';
}  // namespace

bool HasIdentityAfterStart(const QString& strDevicePath, QStringView identity) {
    return strDevicePath.indexOf(identity) > 0;
}

bool IsUsbAdapterPath(const QString& strDevicePath) {
    return std::any_of(std::begin(kUsbAdapterIds), std::end(kUsbAdapterIds),
                       [&](QStringView id) { return HasIdentityAfterStart(strDevicePath, id); });
}

bool IsOrniiiPortPath(const QString& strDevicePath) {
    return HasIdentityAfterStart(strDevicePath.toUpper(), kOrniiiPortId);
}

QString UsbAdapterPortName(const QString& strFriendlyName) {
    const qsizetype nStart = std::max<qsizetype>(strFriendlyName.indexOf(kPortMark), 0);
    const QString strTail = strFriendlyName.mid(nStart);
    const qsizetype nEnd = strTail.indexOf(kClosePortMark);
    return nEnd < 0 ? QString() : strTail.left(nEnd);
}

std::optional<QString> OrniiiPortName(const QString& strFriendlyName) {
    const qsizetype nMark = strFriendlyName.indexOf(kOpenPortMark);
    if (nMark < 0) {
        return std::nullopt;
    }
    const QString strTail = strFriendlyName.mid(nMark + 1);
    const qsizetype nEnd = strTail.indexOf(kClosePortMark);
    if (nEnd < 0) {
        return std::nullopt;
    }
    return strTail.left(nEnd);
}
