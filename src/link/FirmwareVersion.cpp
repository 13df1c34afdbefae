// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/FirmwareVersion.h"

#include <algorithm>

#include "app/CDialogHost.h"
#include "app/CKelvoranUpdateToolDlg.h"
#include "app/ControlIds.h"
#include "link/LinkProtocol.h"

QString FormatFirmwareVersion(const uint8_t (&abyVersion)[8]) {
    return QString::asprintf("%02X.%02X.%02X.%02d", unsigned{abyVersion[0]},
                             unsigned{abyVersion[1]}, unsigned{abyVersion[2]}, int{abyVersion[3]});
}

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
