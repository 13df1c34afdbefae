// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "app/UpdateFileCheck.h"
#include "common/ControlIds.h"
#include "ui/SUiTexts.h"
#include "update/FileEnds.h"
#include "update/FrameSource.h"
#include "update/RunEnd.h"

class CKelvoranUpdateToolDlg;

// Which attach routine finds the family's port.
enum class EAttachRoutine { UsbAdapter, OrniiiPort };

// Everything that sets one device family apart, in one place.
struct SDeviceFamily {
    int32_t nDeviceKind;
    // The name --family takes and the device list shows.
    std::string_view cliName;
    EAttachRoutine attach;
    // The USB identity a port given by name is listed with.
    std::string_view identity;
    uint8_t nPingAnswer;
    uint32_t nPingAnswerTimeoutMs;
    // The open-file dialog's filter, and how a file the counting pass rejects ends the run.
    std::string_view strFileFilter;
    SFileEnds fileEnds;
    // A reader of the family's update file format.
    std::unique_ptr<CFrameSource> (*makeFrameSource)();
    // A text file, one record a line, which the file check reads as Intel HEX; else binary records.
    bool bHexLines;
    // How the family's exchange sits on the line, for the file check's wire time.
    SWireShape wireShape;
    // The longest the device may take to erase its flash before the first record; 0 for none.
    uint32_t nEraseTimeoutMs;
    // What the status line shows once the device answers after its update.
    std::string SUiTexts::*updatedText;
    // After the last acknowledgement: how long the device is left alone, whether the port
    // closes, the link state the run leaves, and the poll's period after any run that took the
    // port over, until the device answers again.
    uint32_t nFinalWaitMs;
    bool bClosesPortAfterUpdate;
    ELinkState linkAfterUpdate;
    unsigned nPollPeriodAfterRunMs;
    void (CKelvoranUpdateToolDlg::*poll)(const SDeviceFamily& family);
    ERunEnd (CKelvoranUpdateToolDlg::*run)(const SDeviceFamily& family);
};

// Every family, in the order of the window's buttons.
std::span<const SDeviceFamily> DeviceFamilies();
// The family of a device kind; null for DEVICE_NONE and any other kind.
const SDeviceFamily* FindDeviceFamily(int32_t nDeviceKind);
// The family --family names; null for an unknown name.
const SDeviceFamily* FindDeviceFamilyNamed(std::string_view cliName);
