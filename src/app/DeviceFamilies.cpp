// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DeviceFamilies.h"

#include "app/CKelvoranUpdateToolDlg.h"
#include "app/ControlIds.h"
#include "app/MessageTexts.h"
#include "link/LinkProtocol.h"
#include "serial/AttachRules.h"

namespace {

using Dlg = CKelvoranUpdateToolDlg;

// ORNIII never reaches LINK_UPDATED (its run ends on LINK_NONE); it shares the Zo-Ke text there.
const SDeviceFamily kFamilies[] = {
    {DEVICE_ESC, EAttachRoutine::UsbAdapter, kUsbAdapterIds[0], kEscPingAnswer,
     kEscZokPingAnswerTimeoutMs, msg::kKycFilter, ERunEnd::FailToOpenFile,
     &SUiTexts::ESC_SUCCESSFUL, kPollPeriodMs, &Dlg::PollEscLink, &Dlg::RunEscUpdate},
    {DEVICE_ZOKE, EAttachRoutine::UsbAdapter, kUsbAdapterIds[0], kZokPingAnswer,
     kEscZokPingAnswerTimeoutMs, msg::kUpdFilter, ERunEnd::FailToOpenFile,
     &SUiTexts::ZOK_SUCCESSFUL, kPollPeriodMs, &Dlg::PollZokLink, &Dlg::RunZokUpdate},
    {DEVICE_ORNIII, EAttachRoutine::OrniiiPort, kOrniiiPortId, kOrniiiPingAnswer,
     kOrniiiPingAnswerTimeoutMs, msg::kUpdFilter, ERunEnd::FailedToReadFile,
     &SUiTexts::ZOK_SUCCESSFUL, kPollPeriodAfterOrniiiRunMs, &Dlg::PollOrniiiLink,
     &Dlg::RunOrniiiUpdate},
};

}  // namespace

const SDeviceFamily* FindDeviceFamily(int32_t nDeviceKind) {
    for (const SDeviceFamily& family : kFamilies) {
        if (family.nDeviceKind == nDeviceKind) {
            return &family;
        }
    }
    return nullptr;
}
