// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/DeviceFit.h"

#include <algorithm>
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
    EAttachRoutine routine;
    std::optional<QString> (*port)(const SSerInfo&);
};

constexpr SAttachRule kAttachRules[] = {{EAttachRoutine::UsbAdapter, UsbAdapterPort},
                                        {EAttachRoutine::OrniiiPort, OrniiiPort}};

const SAttachRule& RuleFor(EAttachRoutine routine) {
    return *std::ranges::find(kAttachRules, routine, &SAttachRule::routine);
}

// The --family names of the families the routine attaches.
QString FamilyNames(EAttachRoutine routine) {
    QStringList names;
    for (const SDeviceFamily& family : DeviceFamilies()) {
        if (family.attach == routine) {
            names.append(family.cliName.toString());
        }
    }
    return names.join(clitext::kFamilySeparator);
}

}  // namespace

QStringList DeviceListLines(const CSerInfoArray& devices) {
    QStringList lines;
    for (const SSerInfo& device : devices) {
        for (const SAttachRule& rule : kAttachRules) {
            if (const auto strPortName = rule.port(device)) {
                lines.append(FamilyNames(rule.routine) + kFieldSeparator + *strPortName +
                             kFieldSeparator + device.strFriendlyName);
            }
        }
    }
    return lines;
}

QStringList FamilyPortNames(int32_t nDeviceKind, const CSerInfoArray& devices) {
    const SDeviceFamily* pFamily = FindDeviceFamily(nDeviceKind);
    const SAttachRule& rule =
        RuleFor(pFamily != nullptr ? pFamily->attach : EAttachRoutine::UsbAdapter);
    QStringList portNames;
    for (const SSerInfo& device : devices) {
        if (const auto strPortName = rule.port(device)) {
            portNames.append(*strPortName);
        }
    }
    return portNames;
}
