// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DeviceFamilies.h"

#include <algorithm>

#include "app/CKelvoranUpdateToolDlg.h"
#include "common/ControlIds.h"
#include "serial/AttachRules.h"
#include "ui/MessageTexts.h"
#include "update/EscZokWire.h"
#include "update/KycFile.h"
#include "update/OrniiiFile.h"
#include "update/OrniiiWire.h"
#include "update/ZokFile.h"

namespace {

using Dlg = CKelvoranUpdateToolDlg;

template <class TSource>
std::unique_ptr<CFrameSource> MakeFrameSource() {
    return std::make_unique<TSource>();
}

// With the adapter's echo, each byte comes back as it goes out, on the other line, so a frame of
// N bytes with its echo and its answer takes N + 2 byte times; the two handshake bytes take 1 + 2
// each. Without it (ORNIII) each reply follows its bytes: restart, ping on the new port, start and
// erase, 2 each, and a record and its answer 24 + 1.
constexpr SWireShape kEchoedShape = {.nHandshake = 2 * 3, .nBeyondEachFrame = 2};
constexpr SWireShape kOrniiiShape = {.nHandshake = 4 * 2, .nBeyondEachFrame = 1};

const SDeviceFamily kFamilies[] = {
    {
        .nDeviceKind = DEVICE_ESC,
        .cliName = "esc",
        .attach = EAttachRoutine::UsbAdapter,
        .identity = kUsbAdapterIds[0],
        .nPingAnswer = kEscPingAnswer,
        .nPingAnswerTimeoutMs = kEscZokPingAnswerTimeoutMs,
        .strFileFilter = msg::kKycFilter,
        .fileEnds = kEscZokFileEnds,
        .makeFrameSource = &MakeFrameSource<CKycFrameSource>,
        .bHexLines = true,
        .wireShape = kEchoedShape,
        .nEraseTimeoutMs = 0,
        .updatedText = &SUiTexts::ESC_SUCCESSFUL,
        .nFinalWaitMs = kEscFinalWaitMs,
        .bClosesPortAfterUpdate = false,
        .linkAfterUpdate = LINK_UPDATED,
        .nPollPeriodAfterRunMs = kPollPeriodMs,
        .poll = &Dlg::PollEscZokLink,
        .run = &Dlg::RunEscZokUpdate,
    },
    {
        .nDeviceKind = DEVICE_ZOKE,
        .cliName = "zoke",
        .attach = EAttachRoutine::UsbAdapter,
        .identity = kUsbAdapterIds[0],
        .nPingAnswer = kZokPingAnswer,
        .nPingAnswerTimeoutMs = kEscZokPingAnswerTimeoutMs,
        .strFileFilter = msg::kUpdFilter,
        .fileEnds = kEscZokFileEnds,
        .makeFrameSource = &MakeFrameSource<CZokFrameSource>,
        .bHexLines = false,
        .wireShape = kEchoedShape,
        .nEraseTimeoutMs = 0,
        .updatedText = &SUiTexts::ZOK_SUCCESSFUL,
        .nFinalWaitMs = 0,
        .bClosesPortAfterUpdate = false,
        .linkAfterUpdate = LINK_UPDATED,
        .nPollPeriodAfterRunMs = kPollPeriodMs,
        .poll = &Dlg::PollEscZokLink,
        .run = &Dlg::RunEscZokUpdate,
    },
    // The device runs its new firmware on a new port: the link is built anew from nothing, and
    // the poll comes back sooner than usual to find it. ORNIII never reaches LINK_UPDATED; it
    // shares the Zo-Ke text there.
    {
        .nDeviceKind = DEVICE_ORNIII,
        .cliName = "orniii",
        .attach = EAttachRoutine::OrniiiPort,
        .identity = kOrniiiPortId,
        .nPingAnswer = kOrniiiPingAnswer,
        .nPingAnswerTimeoutMs = kOrniiiPingAnswerTimeoutMs,
        .strFileFilter = msg::kUpdFilter,
        .fileEnds = kOrniiiFileEnds,
        .makeFrameSource = &MakeFrameSource<COrniiiRecordSource>,
        .bHexLines = false,
        .wireShape = kOrniiiShape,
        .nEraseTimeoutMs = orniii::kEraseReplyTimeoutMs,
        .updatedText = &SUiTexts::ZOK_SUCCESSFUL,
        .nFinalWaitMs = 0,
        .bClosesPortAfterUpdate = true,
        .linkAfterUpdate = LINK_NONE,
        .nPollPeriodAfterRunMs = kPollPeriodAfterOrniiiRunMs,
        .poll = &Dlg::PollOrniiiLink,
        .run = &Dlg::RunOrniiiUpdate,
    },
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
