// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CDialogHost.h"
#include "app/CKelvoranUpdateToolDlg.h"
#include "app/DeviceFamilies.h"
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
    // A state without a family shares the Zo-Ke text.
    const auto updatedText =
        m_pFamily != nullptr ? m_pFamily->updatedText : &SUiTexts::ZOK_SUCCESSFUL;
    ShowLinkState(m_nLinkState, StatusTextsFor(m_ui, m_nLinkState, m_ui.*updatedText));
}

void CKelvoranUpdateToolDlg::ShowLinkState(ELinkState state, const SStatusTexts& texts) {
    m_nShownLinkState = state;
    if (texts.bClearVersion) {
        m_host.SetDlgItemText(IDC_FIRMWARE_VERSION, std::string());
    }
    if (texts.status) {
        m_host.SetDlgItemText(IDC_STATUS, *texts.status);
    }
}
