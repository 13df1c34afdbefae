// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/DeviceFit.h"

#include <algorithm>
#include <optional>

#include "app/DeviceFamilies.h"
#include "cli/CliTexts.h"
#include "cli/JsonLine.h"
#include "cli/RunEvents.h"
#include "serial/AttachRules.h"
#include "serial/PortName.h"
#include "serial/UsbLocationRules.h"

namespace {

// Turns the present serial devices into what the user sees and into the ports an update opens. The
// table kAttachRules pairs each attach routine with a function that gives a device's port, or none
// when the routine would not take it. Both listings go through ListedDevices, so the text and JSON
// forms show the same devices in the same order. FamilyPortNames instead applies the one rule of
// the family it is given and keeps the port names as the rule returned them.
constexpr char kFieldSeparator = '\t';

// The port the ESC and Zo-Ke attach routine would open; none when it passes the device over or
// would try a name that names no port.
std::optional<std::string> UsbAdapterPort(const SSerInfo& device) {
    if (!IsUsbAdapterPath(device.strDevicePath)) {
        return std::nullopt;
    }
    const std::string strPortName = UsbAdapterPortName(device.strFriendlyName);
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

// A routine that a family in DeviceFamilies() uses needs a row here, because RuleFor dereferences
// its search result without comparing it with the end of the table.
constexpr SAttachRule kAttachRules[] = {{EAttachRoutine::UsbAdapter, UsbAdapterPort},
                                        {EAttachRoutine::OrniiiPort, OrniiiPort}};

const SAttachRule& RuleFor(EAttachRoutine routine) {
    return *std::ranges::find(kAttachRules, routine, &SAttachRule::routine);
}

// The --family names of the families the routine attaches.
std::vector<std::string> FamilyNames(EAttachRoutine routine) {
    std::vector<std::string> names;
    for (const SDeviceFamily& family : DeviceFamilies()) {
        if (family.attach == routine) {
            names.emplace_back(family.cliName);
        }
    }
    return names;
}

// A present device as an attach routine would take it, named as the user names it.
struct SListedDevice {
    std::vector<std::string> families;
    std::string strPort;
    std::string strFriendlyName;
    std::string strLocation;
};

std::vector<SListedDevice> ListedDevices(const std::vector<SSerInfo>& devices) {
    std::vector<SListedDevice> listed;
    for (const SSerInfo& device : devices) {
        // The rules are tried independently, with no stop at the first match: a device both accept
        // is listed twice, one that neither accepts not at all.
        for (const SAttachRule& rule : kAttachRules) {
            if (const auto strPortName = rule.port(device)) {
                listed.push_back({FamilyNames(rule.routine), ShownPortName(*strPortName),
                                  ShownFriendlyName(device.strFriendlyName, *strPortName),
                                  FormatUsbLocation(device.location)});
            }
        }
    }
    return listed;
}

std::string Joined(const std::vector<std::string>& words, std::string_view separator) {
    std::string strJoined;
    for (const std::string& strWord : words) {
        // Compares addresses, not text, so a later word equal to the first still gets its
        // separator. "esc" and "zoke" with "," give "esc,zoke"; an empty list never reaches
        // front() and gives an empty string.
        if (&strWord != &words.front()) {
            strJoined += separator;
        }
        strJoined += strWord;
    }
    return strJoined;
}

}  // namespace

std::vector<std::string> DeviceListLines(const std::vector<SSerInfo>& devices) {
    std::vector<std::string> lines;
    for (const SListedDevice& listed : ListedDevices(devices)) {
        lines.push_back(Joined(listed.families, clitext::kFamilySeparator) + kFieldSeparator +
                        listed.strPort + kFieldSeparator + listed.strFriendlyName);
    }
    return lines;
}

std::string DeviceListJsonLines(const std::vector<SSerInfo>& devices) {
    std::string strLines;
    for (const SListedDevice& listed : ListedDevices(devices)) {
        const nlohmann::json object{
            {"event", runevent::kDevice},     {"port", listed.strPort},
            {"families", listed.families},    {"friendly_name", listed.strFriendlyName},
            {"location", listed.strLocation},
        };
        // Nothing is put between the objects here, so the line ending is left to JsonLine. No
        // listed device gives an empty string.
        strLines += JsonLine(object);
    }
    return strLines;
}

// The result follows the order of devices, keeps duplicates and is empty when no device fits. The
// names skip ShownPortName, so they can differ from those in the listings.
std::vector<std::string> FamilyPortNames(const SDeviceFamily& family,
                                         const std::vector<SSerInfo>& devices) {
    const SAttachRule& rule = RuleFor(family.attach);
    std::vector<std::string> portNames;
    for (const SSerInfo& device : devices) {
        if (const auto strPortName = rule.port(device)) {
            portNames.push_back(*strPortName);
        }
    }
    return portNames;
}
