// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/RunState.h"

#include "app/CKelvoranUpdateToolDlg.h"
#include "serial/UsbLocationRules.h"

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
    const SAttachedPort* pAttached = dlg.AttachedPort();
    return pAttached != nullptr ? pAttached->strPortName : std::string();
}

std::string OpenPortLocation(const CKelvoranUpdateToolDlg& dlg) {
    const SAttachedPort* pAttached = dlg.AttachedPort();
    return pAttached != nullptr ? FormatUsbLocation(pAttached->entry.location) : std::string();
}
