// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>

#include "app/CDialogHost.h"
#include "app/CKelvoranUpdateToolDlg.h"
#include "common/ControlIds.h"
#include "link/FirmwareVersion.h"
#include "link/LinkProtocol.h"

// Any seven bytes that arrive in time are the version; a failure keeps the version shown so far.
bool CKelvoranUpdateToolDlg::QueryFirmwareVersion() {
    if (!m_port.SendByte(kVersionRequestByte) ||
        !m_port.ReadReply(kVersionReplyBytes, kVersionReplyTimeoutMs)) {
        return false;
    }
    std::copy_n(m_port.Received(), kVersionReplyBytes, m_abyVersion);
    m_host.SetDlgItemText(IDC_FIRMWARE_VERSION, FormatFirmwareVersion(m_abyVersion));
    return true;
}
