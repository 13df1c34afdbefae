// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CDialogHost.h"
#include "app/CKelvoranUpdateToolDlg.h"
#include "common/ControlIds.h"
#include "ui/LampColours.h"
#include "ui/StatusText.h"

// A minimised window shows only its icon, which the window manager draws.
void CKelvoranUpdateToolDlg::OnPaint() {
    if (m_host.IsIconic()) {
        return;
    }
    DrawLamps();
    UpdateStatusText();
}

void CKelvoranUpdateToolDlg::DrawLamps() {
    const SLampColours colours = LampColoursFor(m_nLinkState);
    m_host.DrawFilledRect(m_rcUsbLamp, colours.usb);
    m_host.DrawFilledRect(m_rcDeviceLamp, colours.device);
    m_host.DrawSunkenEdge(m_rcUsbLamp);
    m_host.DrawSunkenEdge(m_rcDeviceLamp);
}

// Writes only on a change of state, so a run's Transferring text survives repaints in LINK_DEVICE.
void CKelvoranUpdateToolDlg::UpdateStatusText() {
    if (m_nLinkState == m_nShownLinkState) {
        return;
    }
    m_nShownLinkState = m_nLinkState;
    const SStatusTexts texts = StatusTextsFor(m_ui, m_nLinkState, m_nDeviceKind);
    if (texts.bClearVersion) {
        m_host.SetDlgItemText(IDC_FIRMWARE_VERSION, std::string());
    }
    if (texts.status) {
        m_host.SetDlgItemText(IDC_STATUS, *texts.status);
    }
}
