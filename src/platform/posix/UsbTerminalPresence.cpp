// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/posix/UsbTerminalPresence.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string_view>

#include "platform/UsbSerialListing.h"

namespace {
// Every device behind a USB host controller sits below a "usbN" node of the device tree.
constexpr std::string_view kUsbPathPart = "/usb";
constexpr const char* kUsbSerialDevices = "/bus/usb-serial/devices";
constexpr const char* kAcmDriver = "/bus/usb/drivers/cdc_acm";
constexpr const char* kUsbBus = "/sys/bus/usb";
constexpr const char* kSysDir = "/sys";
constexpr const char* kTtyClassDir = "/sys/class/tty";

// Whether the folder holds an entry whose name has the character (any entry for none); a
// missing folder holds none: its driver is not loaded. Names only, no look at the entries.
bool HasEntryWith(const std::string& strDir, char chInName) {
    DIR* pDir = opendir(strDir.c_str());
    if (pDir == nullptr) {
        return false;
    }
    bool bFound = false;
    for (const dirent* pEntry = readdir(pDir); pEntry != nullptr && !bFound;
         pEntry = readdir(pDir)) {
        const std::string_view name(pEntry->d_name);
        bFound = name != "." && name != ".." &&
                 (chInName == '\0' || name.find(chInName) != std::string_view::npos);
    }
    closedir(pDir);
    return bFound;
}

// Where a link leads, made absolute beside the link and cleaned, but not resolved further.
std::string LinkTarget(const std::filesystem::path& link) {
    std::error_code error;
    const std::filesystem::path target = std::filesystem::read_symlink(link, error);
    if (error) {
        return {};
    }
    return (link.parent_path() / target).lexically_normal().string();
}
}  // namespace

bool AnyUsbSerialInterface(const std::string& strSysDir) {
    // Interfaces bound to the driver show as links named like "1-1:1.0".
    return HasEntryWith(strSysDir + kUsbSerialDevices, '\0') ||
           HasEntryWith(strSysDir + kAcmDriver, ':');
}

bool AnyTerminalOnUsb(const std::string& strTtyClassDir) {
    std::error_code error;
    std::filesystem::directory_iterator entries(strTtyClassDir, error);
    if (error) {
        return true;
    }
    for (const std::filesystem::directory_entry& entry : entries) {
        if (entry.path().filename().string().rfind('.', 0) == 0) {
            continue;
        }
        if (LinkTarget(entry.path()).find(kUsbPathPart) != std::string::npos) {
            return true;
        }
    }
    return false;
}

bool MayHaveUsbSerialPorts() {
    struct stat bus {};
    if (stat(kUsbBus, &bus) == 0) {
        return AnyUsbSerialInterface(kSysDir);
    }
    return AnyTerminalOnUsb(kTtyClassDir);
}
