// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/UpdateOutcome.h"

#include "app/CKelvoranUpdateToolDlg.h"
#include "app/ControlIds.h"

namespace {
constexpr uint8_t kLinkStateUpdated = 3;
constexpr uint8_t kLinkStateNoAdapter = 0;
}  // namespace

bool IsSuccessfulUpdate(const CKelvoranUpdateToolDlg& dlg, bool bMessageShown) {
    if (bMessageShown || dlg.m_bRefreshVersion == 0) {
        return false;
    }
    switch (dlg.m_nDeviceKind) {
        case DEVICE_ESC:
        case DEVICE_ZOKE:
            return dlg.m_nLinkState == kLinkStateUpdated;
        case DEVICE_ORNIII:
            return dlg.m_nLinkState == kLinkStateNoAdapter;
        default:
            return false;
    }
}
