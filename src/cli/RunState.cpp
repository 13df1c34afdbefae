// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/RunState.h"

#include <optional>

#include "app/CKelvoranUpdateToolDlg.h"
#include "cli/DeviceFit.h"
#include "serial/PortName.h"
#include "serial/UsbLocationRules.h"

namespace {

// The port names a device under /dev without that folder.
constexpr std::string_view kDeviceFolder = "/dev/";

struct SOpenPort {
    std::string strPortName;
    SSerInfo entry;
};

// The entry of the last discovery whose port the controller has open.
std::optional<SOpenPort> FindOpenPort(const CKelvoranUpdateToolDlg& dlg) {
    const std::string strOpen = dlg.Port().SystemPortName();
    if (strOpen.empty() || dlg.Family() == nullptr) {
        return std::nullopt;
    }
    for (const SSerInfo& entry : dlg.Port().ListedDevices()) {
        for (const std::string& strPortName : FamilyPortNames(*dlg.Family(), {entry})) {
            const std::string strDevice = DeviceForPortName(strPortName);
            if (strDevice == strOpen || strDevice == std::string(kDeviceFolder) + strOpen) {
                return SOpenPort{strPortName, entry};
            }
        }
    }
    return std::nullopt;
}

}  // namespace

bool IsAdapterAttached(const CKelvoranUpdateToolDlg& dlg) {
    return dlg.LinkState() >= LINK_ADAPTER;
}

bool IsDeviceAnswering(const CKelvoranUpdateToolDlg& dlg) {
    return dlg.LinkState() >= LINK_DEVICE;
}

bool HasReadVersionAgain(const CKelvoranUpdateToolDlg& dlg) {
    return IsDeviceAnswering(dlg) && dlg.RefreshVersionFlag() == 0;
}

std::string OpenPortName(const CKelvoranUpdateToolDlg& dlg) {
    if (const auto open = FindOpenPort(dlg)) {
        return open->strPortName;
    }
    const std::string strOpen = dlg.Port().SystemPortName();
    return strOpen.empty() ? std::string()
                           : PortNameForDevice(std::string(kDeviceFolder) + strOpen);
}

std::string OpenPortLocation(const CKelvoranUpdateToolDlg& dlg) {
    const auto open = FindOpenPort(dlg);
    return open ? FormatUsbLocation(open->entry.location) : std::string();
}
