// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/PortDevice.h"

#include <filesystem>
#include <system_error>

namespace {
// Turns a name such as "COM:/dev/ttyS0" into the device's path with its links resolved.
constexpr std::string_view kDevicePathPrefix = "COM:";
}  // namespace

std::string SerialDeviceForPortName(std::string_view portName) {
    if (!portName.starts_with(kDevicePathPrefix)) {
        return std::string();
    }
    const std::string_view path = portName.substr(kDevicePathPrefix.size());
    if (path.empty()) {
        return std::string();
    }
    std::error_code error;
    // The path must exist to be resolved; the error code makes a failure an empty result, not an
    // exception.
    const std::filesystem::path canonical = std::filesystem::canonical(path, error);
    return error ? std::string() : canonical.string();
}
