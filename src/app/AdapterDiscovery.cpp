// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CDialogHost.h"
#include "app/CKelvoranUpdateToolDlg.h"
#include "serial/AttachRules.h"
#include "serial/UsbLocationRules.h"

// Goes through the listed serial ports in order and keeps the first one that matches and opens.
// Success records the port's USB location and name in m_usbLocation and m_attached; failure leaves
// both as they were. The link state is left to the polls that call in here.
bool CKelvoranUpdateToolDlg::AttachUsbAdapter() {
    for (const SSerInfo& info : m_port.ListDevices()) {
        if (!IsUsbAdapterPath(info.strDevicePath)) {
            continue;
        }
        const std::string strPortName = UsbAdapterPortName(info.strFriendlyName);
        if (m_port.Open(strPortName, false, m_nBaudRate)) {
            m_usbLocation = info.location;
            m_attached = {strPortName, info};
            m_host.InvalidateRect(m_rcLamps);
            return true;
        }
    }
    return false;
}

// A port of another device is never opened: opening alone can reset some devices.
bool CKelvoranUpdateToolDlg::AttachOrniiiPort(const SUsbLocation& wanted) {
    for (const SSerInfo& info : m_port.ListDevices()) {
        if (!IsOrniiiPortPath(info.strDevicePath) || !IsSameUsbDevice(wanted, info.location)) {
            continue;
        }
        const std::optional<std::string> strPortName = OrniiiPortName(info.strFriendlyName);
        // A matching port whose friendly name yields no port name, or that will not open, is
        // passed over for the next.
        if (strPortName && m_port.Open(*strPortName, true, kLineBaudRate)) {
            m_usbLocation = info.location;
            m_attached = {*strPortName, info};
            return true;
        }
    }
    return false;
}
