// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/UsbSerialListing.h"

#include <libudev.h>

#include <algorithm>
#include <memory>

#include "platform/UsbSerialRules.h"
#include "platform/posix/UsbPortPath.h"

namespace {
constexpr const char* kTtySubsystem = "tty";
constexpr const char* kTtyClassDir = "/sys/class/tty";

struct SUdevRelease {
    void operator()(udev* p) const { udev_unref(p); }
    void operator()(udev_enumerate* p) const { udev_enumerate_unref(p); }
    void operator()(udev_device* p) const { udev_device_unref(p); }
};
template <typename T>
using UdevPtr = std::unique_ptr<T, SUdevRelease>;

std::string TextOf(const char* psz) {
    return psz ? std::string(psz) : std::string();
}

std::string PropertyOf(udev_device* pDevice, const char* pszName) {
    return TextOf(udev_device_get_property_value(pDevice, pszName));
}

SUsbTerminalFacts FactsOf(udev_device* pDevice) {
    SUsbTerminalFacts facts;
    facts.strName = TextOf(udev_device_get_sysname(pDevice));
    facts.strDeviceNode = TextOf(udev_device_get_devnode(pDevice));
    facts.bHasParent = udev_device_get_parent(pDevice) != nullptr;
    facts.strVendorId = PropertyOf(pDevice, "ID_VENDOR_ID");
    facts.strProductId = PropertyOf(pDevice, "ID_MODEL_ID");
    facts.strModel = PropertyOf(pDevice, "ID_MODEL");
    facts.strSerialNumber = PropertyOf(pDevice, "ID_SERIAL_SHORT");
    return facts;
}
}  // namespace

std::vector<SUsbSerialPort> ListUsbSerialPorts() {
    const UdevPtr<udev> context(udev_new());
    const UdevPtr<udev_enumerate> terminals(context ? udev_enumerate_new(context.get()) : nullptr);
    if (!terminals || udev_enumerate_add_match_subsystem(terminals.get(), kTtySubsystem) < 0 ||
        udev_enumerate_scan_devices(terminals.get()) < 0) {
        return {};
    }
    std::vector<std::pair<std::string, SUsbSerialPort>> found;
    udev_list_entry* pEntry = nullptr;
    udev_list_entry_foreach(pEntry, udev_enumerate_get_list_entry(terminals.get())) {
        const UdevPtr<udev_device> device(
            udev_device_new_from_syspath(context.get(), udev_list_entry_get_name(pEntry)));
        if (!device) {
            continue;
        }
        SUsbTerminalFacts facts = FactsOf(device.get());
        if (!facts.bHasParent || facts.strVendorId.empty()) {
            continue;
        }
        facts.strUsbPortPath = UsbPortPathOfTerminal(kTtyClassDir, facts.strName);
        if (std::optional<SUsbSerialPort> port = UsbSerialPortOf(facts)) {
            found.emplace_back(facts.strName, std::move(*port));
        }
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<SUsbSerialPort> ports;
    ports.reserve(found.size());
    for (auto& [strName, port] : found) {
        ports.push_back(std::move(port));
    }
    return ports;
}
