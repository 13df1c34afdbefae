// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/RunState.h"

#include <QSerialPort>

#include "app/CKelvoranUpdateToolDlg.h"
#include "cli/DeviceFit.h"
#include "serial/PortName.h"

namespace {

constexpr uint8_t kLinkStateAdapter = 1;
constexpr uint8_t kLinkStateAnswering = 2;
// QSerialPort names a device under /dev without that folder.
const QString kDeviceFolder = QStringLiteral("/dev/");

}  // namespace

bool IsAdapterAttached(const CKelvoranUpdateToolDlg& dlg) {
    return dlg.m_nLinkState >= kLinkStateAdapter;
}

bool IsDeviceAnswering(const CKelvoranUpdateToolDlg& dlg) {
    return dlg.m_nLinkState >= kLinkStateAnswering;
}

bool HasReadVersionAgain(const CKelvoranUpdateToolDlg& dlg) {
    return IsDeviceAnswering(dlg) && dlg.m_bRefreshVersion == 0;
}

QString OpenPortName(const CKelvoranUpdateToolDlg& dlg) {
    if (!dlg.m_port.m_hComm) {
        return {};
    }
    const QString strOpen = dlg.m_port.m_hComm->portName();
    for (const QString& strPortName : FamilyPortNames(dlg.m_nDeviceKind, dlg.m_port.m_ports)) {
        const QString strDevice = DeviceForPortName(strPortName);
        if (strDevice == strOpen || strDevice == kDeviceFolder + strOpen) {
            return strPortName;
        }
    }
    return PortNameForDevice(kDeviceFolder + strOpen);
}

QString OpenPortLocation(const CKelvoranUpdateToolDlg&) {
    return {};
}
