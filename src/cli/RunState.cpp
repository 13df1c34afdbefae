// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/RunState.h"
#include "cli/CoreText.h"

#include <optional>

#include "app/CKelvoranUpdateToolDlg.h"
#include "cli/DeviceFit.h"
#include "serial/PortName.h"
#include "serial/UsbLocationRules.h"

namespace {

// QSerialPort names a device under /dev without that folder.
const QString kDeviceFolder = QStringLiteral("/dev/");

struct SOpenPort {
    QString strPortName;
    SSerInfo entry;
};

// The entry of the last discovery whose port the controller has open.
std::optional<SOpenPort> FindOpenPort(const CKelvoranUpdateToolDlg& dlg) {
    const QString strOpen = FromCore(dlg.Port().SystemPortName());
    if (strOpen.isEmpty()) {
        return std::nullopt;
    }
    for (const SSerInfo& entry : dlg.Port().ListedDevices()) {
        for (const QString& strPortName : FamilyPortNames(dlg.DeviceKind(), {entry})) {
            const QString strDevice = FromCore(DeviceForPortName(ToCore(strPortName)));
            if (strDevice == strOpen || strDevice == kDeviceFolder + strOpen) {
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

QString OpenPortName(const CKelvoranUpdateToolDlg& dlg) {
    if (const auto open = FindOpenPort(dlg)) {
        return open->strPortName;
    }
    const QString strOpen = FromCore(dlg.Port().SystemPortName());
    return strOpen.isEmpty() ? QString()
                             : FromCore(PortNameForDevice(ToCore(kDeviceFolder + strOpen)));
}

QString OpenPortLocation(const CKelvoranUpdateToolDlg& dlg) {
    const auto open = FindOpenPort(dlg);
    return open ? FromCore(FormatUsbLocation(open->entry.location)) : QString();
}
