// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/DeviceFit.h"
#include "cli/CoreText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <optional>

#include "app/DeviceFamilies.h"
#include "cli/CliTexts.h"
#include "cli/RunEvents.h"
#include "serial/AttachRules.h"
#include "serial/PortName.h"
#include "serial/UsbLocationRules.h"

namespace {

constexpr QChar kFieldSeparator = u'\t';

// The port the ESC and Zo-Ke attach routine would open; none when it passes the device over or
// would try a name that names no port.
std::optional<std::string> UsbAdapterPort(const SSerInfo& device) {
    if (!IsUsbAdapterPath(device.strDevicePath)) {
        return std::nullopt;
    }
    std::string strPortName = UsbAdapterPortName(device.strFriendlyName);
    if (strPortName.empty()) {
        return std::nullopt;
    }
    return strPortName;
}

std::optional<std::string> OrniiiPort(const SSerInfo& device) {
    if (!IsOrniiiPortPath(device.strDevicePath)) {
        return std::nullopt;
    }
    return OrniiiPortName(device.strFriendlyName);
}

struct SAttachRule {
    EAttachRoutine routine;
    std::optional<std::string> (*port)(const SSerInfo&);
};

constexpr SAttachRule kAttachRules[] = {{EAttachRoutine::UsbAdapter, UsbAdapterPort},
                                        {EAttachRoutine::OrniiiPort, OrniiiPort}};

const SAttachRule& RuleFor(EAttachRoutine routine) {
    return *std::ranges::find(kAttachRules, routine, &SAttachRule::routine);
}

// The --family names of the families the routine attaches.
QStringList FamilyNames(EAttachRoutine routine) {
    QStringList names;
    for (const SDeviceFamily& family : DeviceFamilies()) {
        if (family.attach == routine) {
            names.append(FromCore(family.cliName));
        }
    }
    return names;
}

// A present device as an attach routine would take it, named as the user names it.
struct SListedDevice {
    QStringList families;
    QString strPort;
    QString strFriendlyName;
    QString strLocation;
};

QList<SListedDevice> ListedDevices(const std::vector<SSerInfo>& devices) {
    QList<SListedDevice> listed;
    for (const SSerInfo& device : devices) {
        for (const SAttachRule& rule : kAttachRules) {
            if (const auto strPortName = rule.port(device)) {
                listed.append({FamilyNames(rule.routine), FromCore(ShownPortName(*strPortName)),
                               FromCore(ShownFriendlyName(device.strFriendlyName, *strPortName)),
                               FromCore(FormatUsbLocation(device.location))});
            }
        }
    }
    return listed;
}

}  // namespace

QStringList DeviceListLines(const std::vector<SSerInfo>& devices) {
    QStringList lines;
    for (const SListedDevice& listed : ListedDevices(devices)) {
        lines.append(listed.families.join(clitext::kFamilySeparator) + kFieldSeparator +
                     listed.strPort + kFieldSeparator + listed.strFriendlyName);
    }
    return lines;
}

QByteArray DeviceListJsonLines(const std::vector<SSerInfo>& devices) {
    QByteArray lines;
    for (const SListedDevice& listed : ListedDevices(devices)) {
        const QJsonObject object{
            {QStringLiteral("event"), runevent::kDevice.toString()},
            {QStringLiteral("port"), listed.strPort},
            {QStringLiteral("families"), QJsonArray::fromStringList(listed.families)},
            {QStringLiteral("friendly_name"), listed.strFriendlyName},
            {QStringLiteral("location"), listed.strLocation},
        };
        lines += QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
    }
    return lines;
}

QStringList FamilyPortNames(int32_t nDeviceKind, const std::vector<SSerInfo>& devices) {
    const SDeviceFamily* pFamily = FindDeviceFamily(nDeviceKind);
    const SAttachRule& rule =
        RuleFor(pFamily != nullptr ? pFamily->attach : EAttachRoutine::UsbAdapter);
    QStringList portNames;
    for (const SSerInfo& device : devices) {
        if (const auto strPortName = rule.port(device)) {
            portNames.append(FromCore(*strPortName));
        }
    }
    return portNames;
}
