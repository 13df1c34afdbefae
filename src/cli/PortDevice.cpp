// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/PortDevice.h"

#include <algorithm>

#include "platform/FileIdentity.h"
#include "serial/PortName.h"

namespace {

// What a port leads to; where the path leads nowhere (yet), the path itself tells.
struct SPortDevice {
    std::optional<SFileIdentity> identity;
    std::string strPath;

    bool operator==(const SPortDevice&) const = default;
};

SPortDevice DeviceOf(const std::string& strPort) {
    const std::string strName = ShownPortName(strPort);
    if (const std::optional<SFileIdentity> identity = IdentityOfName(strName)) {
        return {identity, {}};
    }
    return {std::nullopt, CleanAbsoluteName(strName)};
}

// For each port, the index of the first port of the list that names its device.
std::vector<size_t> FirstNamesOfDevices(const std::vector<std::string>& ports) {
    std::vector<SPortDevice> devices;
    std::vector<size_t> firstNames;
    for (const std::string& strPort : ports) {
        const SPortDevice device = DeviceOf(strPort);
        const auto earlier = std::find(devices.begin(), devices.end(), device);
        firstNames.push_back(size_t(earlier - devices.begin()));
        devices.push_back(device);
    }
    return firstNames;
}

}  // namespace

std::optional<CSameDevicePorts> FindPortsOfOneDevice(const std::vector<std::string>& ports) {
    const std::vector<size_t> firstNames = FirstNamesOfDevices(ports);
    for (size_t i = 0; i < ports.size(); ++i) {
        if (firstNames[i] != i) {
            return CSameDevicePorts{ports[firstNames[i]], ports[i]};
        }
    }
    return std::nullopt;
}

std::vector<std::string> PortsOfDistinctDevices(const std::vector<std::string>& ports) {
    const std::vector<size_t> firstNames = FirstNamesOfDevices(ports);
    std::vector<std::string> distinct;
    for (size_t i = 0; i < ports.size(); ++i) {
        if (firstNames[i] == i) {
            distinct.push_back(ports[i]);
        }
    }
    return distinct;
}
