// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DeviceFamilies.h"

#include <algorithm>

#include "app/CKelvoranUpdateToolDlg.h"
#include "app/MessageTexts.h"
#include "common/ControlIds.h"
#include "link/LinkProtocol.h"
#include "serial/AttachRules.h"
#include "update/KycFile.h"
#include "update/OrniiiFile.h"
#include "update/ZokFile.h"

namespace {

using Dlg = CKelvoranUpdateToolDlg;

template <class TSource>
std::unique_ptr<CFrameSource> MakeFrameSource() {
    return std::make_unique<TSource>();
}

constexpr SFileEnds kEscZokFileEnds = {ERunEnd::FailToOpenFile, ERunEnd::ReadFileFailed,
                                       ERunEnd::FileIsEmpty, ERunEnd::FileFormatError};
constexpr SFileEnds kOrniiiFileEnds = {ERunEnd::FailedToReadFile, ERunEnd::FailedToReadFile,
                                       ERunEnd::OrniiiFileIsEmpty, ERunEnd::InvalidUpgradeFile};

// ORNIII never reaches LINK_UPDATED (its run ends on LINK_NONE); it shares the Zo-Ke text there.
const SDeviceFamily kFamilies[] = {
    {DEVICE_ESC, "esc", EAttachRoutine::UsbAdapter, kUsbAdapterIds[0], kEscPingAnswer,
     kEscZokPingAnswerTimeoutMs, msg::kKycFilter, kEscZokFileEnds,
     &MakeFrameSource<CKycFrameSource>, &SUiTexts::ESC_SUCCESSFUL, kPollPeriodMs, &Dlg::PollEscLink,
     &Dlg::RunEscUpdate},
    {DEVICE_ZOKE, "zoke", EAttachRoutine::UsbAdapter, kUsbAdapterIds[0], kZokPingAnswer,
     kEscZokPingAnswerTimeoutMs, msg::kUpdFilter, kEscZokFileEnds,
     &MakeFrameSource<CZokFrameSource>, &SUiTexts::ZOK_SUCCESSFUL, kPollPeriodMs, &Dlg::PollZokLink,
     &Dlg::RunZokUpdate},
    {DEVICE_ORNIII, "orniii", EAttachRoutine::OrniiiPort, kOrniiiPortId, kOrniiiPingAnswer,
     kOrniiiPingAnswerTimeoutMs, msg::kUpdFilter, kOrniiiFileEnds,
     &MakeFrameSource<COrniiiRecordSource>, &SUiTexts::ZOK_SUCCESSFUL, kPollPeriodAfterOrniiiRunMs,
     &Dlg::PollOrniiiLink, &Dlg::RunOrniiiUpdate},
};

template <class TKey>
const SDeviceFamily* FindFamilyBy(const TKey& key, TKey SDeviceFamily::*field) {
    const auto found = std::ranges::find(kFamilies, key, field);
    return found != std::end(kFamilies) ? &*found : nullptr;
}

}  // namespace

std::span<const SDeviceFamily> DeviceFamilies() {
    return kFamilies;
}

const SDeviceFamily* FindDeviceFamily(int32_t nDeviceKind) {
    return FindFamilyBy(nDeviceKind, &SDeviceFamily::nDeviceKind);
}

const SDeviceFamily* FindDeviceFamilyNamed(std::string_view cliName) {
    return FindFamilyBy(cliName, &SDeviceFamily::cliName);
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
