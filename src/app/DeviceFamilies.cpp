// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DeviceFamilies.h"

#include "app/CKelvoranUpdateToolDlg.h"
#include "app/ControlIds.h"
#include "app/MessageTexts.h"
#include "link/LinkProtocol.h"
#include "serial/AttachRules.h"

namespace {

using Dlg = CKelvoranUpdateToolDlg;

constexpr SFileEnds kEscZokFileEnds = {ERunEnd::FailToOpenFile, ERunEnd::ReadFileFailed,
                                       ERunEnd::FileIsEmpty, ERunEnd::FileFormatError};
constexpr SFileEnds kOrniiiFileEnds = {ERunEnd::FailedToReadFile, ERunEnd::FailedToReadFile,
                                       ERunEnd::OrniiiFileIsEmpty, ERunEnd::InvalidUpgradeFile};

// ORNIII never reaches LINK_UPDATED (its run ends on LINK_NONE); it shares the Zo-Ke text there.
const SDeviceFamily kFamilies[] = {
    {DEVICE_ESC, EAttachRoutine::UsbAdapter, kUsbAdapterIds[0], kEscPingAnswer,
     kEscZokPingAnswerTimeoutMs, msg::kKycFilter, kEscZokFileEnds, &SUiTexts::ESC_SUCCESSFUL,
     kPollPeriodMs, &Dlg::PollEscLink, &Dlg::RunEscUpdate},
    {DEVICE_ZOKE, EAttachRoutine::UsbAdapter, kUsbAdapterIds[0], kZokPingAnswer,
     kEscZokPingAnswerTimeoutMs, msg::kUpdFilter, kEscZokFileEnds, &SUiTexts::ZOK_SUCCESSFUL,
     kPollPeriodMs, &Dlg::PollZokLink, &Dlg::RunZokUpdate},
    {DEVICE_ORNIII, EAttachRoutine::OrniiiPort, kOrniiiPortId, kOrniiiPingAnswer,
     kOrniiiPingAnswerTimeoutMs, msg::kUpdFilter, kOrniiiFileEnds, &SUiTexts::ZOK_SUCCESSFUL,
     kPollPeriodAfterOrniiiRunMs, &Dlg::PollOrniiiLink, &Dlg::RunOrniiiUpdate},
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

std::optional<ERunEnd> CountEnd(const SDeviceFamily& family, ECountResult result) {
    switch (result) {
        case ECountResult::Ok:
            return std::nullopt;
        case ECountResult::OpenFailed:
            return family.fileEnds.openFailed;
        case ECountResult::ReadFailed:
            return family.fileEnds.readFailed;
        case ECountResult::Empty:
            return family.fileEnds.empty;
        case ECountResult::FormatError:
            break;
    }
    return family.fileEnds.formatError;
}
