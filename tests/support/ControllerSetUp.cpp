// SPDX-License-Identifier: GPL-3.0-or-later
#include "ControllerSetUp.h"

#include <algorithm>

#include "app/DeviceFamilies.h"

// Copies the values a test case has filled in straight onto the controller's or port's members and
// leaves the members behind empty optionals as they are. The port's share goes through SetUpPort,
// which serves a lone port in the same way. The accessors give a test the controller's port and
// its descriptor.
void SetUpController(CKelvoranUpdateToolDlg& dlg, const SControllerSetUp& setUp) {
    if (setUp.nShownLinkState) {
        dlg.m_nShownLinkState = static_cast<ELinkState>(*setUp.nShownLinkState);
    }
    if (setUp.nLinkState) {
        dlg.m_nLinkState = static_cast<ELinkState>(*setUp.nLinkState);
    }
    if (setUp.nDeviceKind) {
        dlg.m_pFamily = FindDeviceFamily(*setUp.nDeviceKind);
    }
    if (setUp.bPortOpen) {
        dlg.m_bPortOpen = *setUp.bPortOpen;
    }
    if (setUp.bRefreshVersion) {
        dlg.m_bRefreshVersion = *setUp.bRefreshVersion;
    }
    if (setUp.abyVersion) {
        // Writes eight bytes from the start of the member, with no bounds check.
        std::copy(setUp.abyVersion->begin(), setUp.abyVersion->end(), dlg.m_abyVersion);
    }
    if (setUp.nBaudRate) {
        dlg.m_nBaudRate = *setUp.nBaudRate;
    }
    if (setUp.rcLamps) {
        dlg.m_rcLamps = *setUp.rcLamps;
    }
    SetUpPort(dlg.m_port, {setUp.ports, setUp.bNoEcho});
    // Applied in order, so a later pair for the same text wins.
    for (const auto& [pText, strText] : setUp.texts) {
        dlg.m_ui.*pText = strText;
    }
}

CSerialPort& ControllerPort(CKelvoranUpdateToolDlg& dlg) {
    return dlg.m_port;
}

void SetUpPort(CSerialPort& port, const SPortSetUp& setUp) {
    if (setUp.ports) {
        port.m_ports = *setUp.ports;
    }
    if (setUp.bNoEcho) {
        port.m_bNoEcho = *setUp.bNoEcho;
    }
}

int PortHandle(const CSerialPort& port) {
    return static_cast<int>(port.NativeHandle());
}
