// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CKelvoranUpdateToolDlg.h"

#include "app/CDialogHost.h"
#include "app/DeviceFamilies.h"
#include "common/ControlIds.h"
#include "serial/AttachRules.h"
#include "ui/MessageTexts.h"

// Prepares the window, turns its events into work for the selected family and keeps the link
// state. OnInitDialog has to run before painting, since it loads the texts, reads the lamp
// rectangles and starts the poll timer. From then on each tick goes to the family's poll and a
// press of Update to its run; with no family chosen, neither touches the port.
CKelvoranUpdateToolDlg::CKelvoranUpdateToolDlg(CDialogHost& host)
    : m_host(host), m_hIcon(IDR_MAINFRAME), m_nBaudRate(kLineBaudRate) {}

CKelvoranUpdateToolDlg::~CKelvoranUpdateToolDlg() {
    m_port.Close();
}

bool CKelvoranUpdateToolDlg::OnInitDialog() {
    const std::string strAboutMenu(msg::kAboutMenuItem);
    if (!strAboutMenu.empty()) {
        m_host.AppendSystemMenuItem(IDM_ABOUTBOX, strAboutMenu);
    }
    m_host.SetIcon(m_hIcon, true);
    m_host.SetIcon(m_hIcon, false);

    LoadUiTexts();

    m_host.SetWindowText(m_ui.DLG_CAPTION);
    m_host.SetDlgItemText(IDC_GROUP_VERSION, m_ui.ESCVER);
    m_host.SetDlgItemText(IDC_GROUP_CONN_STATE, m_ui.ConnState);
    m_host.SetDlgItemText(IDC_USB_STATE, m_ui.USBState);
    m_host.SetDlgItemText(IDC_DEVICE_STATE, m_ui.DeviceState);
    m_host.SetDlgItemText(IDC_UPDATE, m_ui.Update);
    m_host.SetDlgItemText(IDC_GROUP_DEVICE_LINK, m_ui.DeviceLink);
    m_host.SetDlgItemText(IDC_FIRMWARE_VERSION, std::string());
    // Written directly because the link state and the shown state both start at LINK_NONE, so
    // UpdateStatusText would see no change and write nothing.
    m_host.SetDlgItemText(IDC_STATUS, m_ui.USBESCNOCONN);
    m_host.SetDlgItemText(IDC_GROUP_DEVICE_SELECT, m_ui.DEVICE_SELECT);

    m_rcUsbLamp = m_host.GetControlRect(IDC_USB_LAMP);
    m_rcDeviceLamp = m_host.GetControlRect(IDC_DEVICE_LAMP);
    // Spans both lamps from the first one's top left to the second one's bottom right:
    // (10,10,30,30) and (50,10,70,30) give (10,10,70,30). This relies on the USB lamp lying to the
    // left and no lower.
    m_rcLamps =
        SRect{m_rcUsbLamp.left, m_rcUsbLamp.top, m_rcDeviceLamp.right, m_rcDeviceLamp.bottom};

    m_host.SetTimer(POLL_TIMER_ID, kPollPeriodMs);
    return true;
}

void CKelvoranUpdateToolDlg::OnSysCommand(unsigned nId) {
    // Windows uses the low four bits of a system command itself, so they are masked off before
    // comparing.
    if ((nId & 0xFFF0) == IDM_ABOUTBOX) {
        m_host.ShowAboutBox();
        return;
    }
    m_host.DefaultSysCommand(nId);
}

void CKelvoranUpdateToolDlg::OnTimer(uintptr_t nIdEvent) {
    if (nIdEvent != POLL_TIMER_ID) {
        return;
    }
    if (m_pFamily != nullptr) {
        (this->*m_pFamily->poll)(*m_pFamily);
    }
}

void CKelvoranUpdateToolDlg::OnBnClickedEsc() {
    SelectDeviceKind(DEVICE_ESC);
}
void CKelvoranUpdateToolDlg::OnBnClickedZok() {
    SelectDeviceKind(DEVICE_ZOKE);
}
void CKelvoranUpdateToolDlg::OnBnClickedOrniii() {
    SelectDeviceKind(DEVICE_ORNIII);
}

// A click on the family already selected runs the same way: the link is dropped and built anew.
void CKelvoranUpdateToolDlg::SelectDeviceKind(int32_t nDeviceKind) {
    m_host.KillTimer(POLL_TIMER_ID);
    m_pFamily = FindDeviceFamily(nDeviceKind);
    SetLinkState(LINK_NONE, ELampRepaint::Always);
    m_port.Close();
    // Also brings back the usual period if a run had left the timer with another.
    m_host.SetTimer(POLL_TIMER_ID, kPollPeriodMs);
}

void CKelvoranUpdateToolDlg::OnBnClickedUpdate() {
    // A run pumps window messages, so an enabled button could start a second run inside the first.
    m_host.EnableWindow(IDC_UPDATE, false);
    // Cleared first so that a run ending before it counts a file does not keep the previous run's
    // hash.
    m_lastRunFileSha256.clear();
    m_lastRunEnd = m_pFamily != nullptr ? (this->*m_pFamily->run)(*m_pFamily) : ERunEnd::NotRun;
    m_host.EnableWindow(IDC_UPDATE, true);
}

int32_t CKelvoranUpdateToolDlg::DeviceKind() const {
    return m_pFamily != nullptr ? m_pFamily->nDeviceKind : DEVICE_NONE;
}

void CKelvoranUpdateToolDlg::SetLinkState(ELinkState state, ELampRepaint repaint) {
    // Compared before the assignment, as OnChange needs the old state.
    const bool bChanged = state != m_nLinkState;
    m_nLinkState = state;
    if (repaint == ELampRepaint::Always || (repaint == ELampRepaint::OnChange && bChanged)) {
        RepaintLamps();
    }
}

void CKelvoranUpdateToolDlg::RepaintLamps() {
    m_host.InvalidateRect(m_rcLamps);
}

// Closes the port and falls to the start of the link.
void CKelvoranUpdateToolDlg::LoseLink() {
    m_port.Close();
    SetLinkState(LINK_NONE, ELampRepaint::Always);
}
