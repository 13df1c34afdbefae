// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CKelvoranUpdateToolDlg.h"
#include "app/MessageTexts.h"
#include "update/EscZokRun.h"
#include "update/KycFile.h"

namespace {

// The device completes its update after the last acknowledgement; it is left alone meanwhile.
constexpr uint32_t kEscFinalWaitMs = 1000;

}  // namespace

void CKelvoranUpdateToolDlg::RunEscUpdate() {
    CKycFrameSource source;
    RunEscZokUpdate(*this, {msg::kKycFilter, source, kEscFinalWaitMs});
}
