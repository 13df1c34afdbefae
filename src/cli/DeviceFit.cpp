// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/DeviceFit.h"

#include <optional>

#include "app/DeviceFamilies.h"
#include "cli/CliTexts.h"
#include "serial/AttachRules.h"

namespace {

constexpr QChar kFieldSeparator = u'\t';

// The port the ESC and Zo-Ke attach routine would open; none when it passes the device over or
// would try a name that names no port.
std::optional<QString> UsbAdapterPort(const SSerInfo& device) {
    if (!IsUsbAdapterPath(device.strDevicePath)) {
        return std::nullopt;
    }
    const QString strPortName = UsbAdapterPortName(device.strFriendlyName);
    if (strPortName.isEmpty()) {
        return std::nullopt;
    }
    return strPortName;
}

std::optional<QString> OrniiiPort(const SSerInfo& device) {
    if (!IsOrniiiPortPath(device.strDevicePath)) {
        return std::nullopt;
    }
    return OrniiiPortName(device.strFriendlyName);
}

struct SAttachRule {
    QStringList families;
    std::optional<QString> (*port)(const SSerInfo&);
};

const SAttachRule& UsbAdapterRule() {
    static const SAttachRule rule{{clitext::kFamilyEsc.toString(), clitext::kFamilyZoke.toString()},
                                  UsbAdapterPort};
    return rule;
}

const SAttachRule& OrniiiRule() {
    static const SAttachRule rule{{clitext::kFamilyOrniii.toString()}, OrniiiPort};
    return rule;
}

}  // namespace

QStringList DeviceListLines(const CSerInfoArray& devices) {
    QStringList lines;
    for (const SSerInfo& device : devices) {
        for (const SAttachRule* pRule : {&UsbAdapterRule(), &OrniiiRule()}) {
            if (const auto strPortName = pRule->port(device)) {
                lines.append(pRule->families.join(clitext::kFamilySeparator) + kFieldSeparator +
                             *strPortName + kFieldSeparator + device.strFriendlyName);
            }
        }
    }
    return lines;
}

QStringList FamilyPortNames(int32_t nDeviceKind, const CSerInfoArray& devices) {
    const SDeviceFamily* pFamily = FindDeviceFamily(nDeviceKind);
    const bool bOrniii = pFamily != nullptr && pFamily->attach == EAttachRoutine::OrniiiPort;
    const SAttachRule& rule = bOrniii ? OrniiiRule() : UsbAdapterRule();
    QStringList portNames;
    for (const SSerInfo& device : devices) {
        if (const auto strPortName = rule.port(device)) {
            portNames.append(*strPortName);
        }
    }
    return portNames;
}
