// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "ui/SUiTexts.h"
#include "update/FrameSource.h"
#include "update/RunEnd.h"

class CKelvoranUpdateToolDlg;

// The end of a run whose counting pass found no file to send, by what it found.
struct SFileEnds {
    ERunEnd openFailed;
    ERunEnd readFailed;
    ERunEnd empty;
    ERunEnd formatError;
};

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
    // What the status line shows once the device answers after its update.
    std::string SUiTexts::*updatedText;
    // The poll's period after a run, until the device answers again.
    unsigned nPollPeriodAfterRunMs;
    void (CKelvoranUpdateToolDlg::*poll)();
    ERunEnd (CKelvoranUpdateToolDlg::*run)();
};

// Every family, in the order of the window's buttons.
std::span<const SDeviceFamily> DeviceFamilies();
// The family of a device kind; null for DEVICE_NONE and any other kind.
const SDeviceFamily* FindDeviceFamily(int32_t nDeviceKind);
// The family --family names; null for an unknown name.
const SDeviceFamily* FindDeviceFamilyNamed(std::string_view cliName);

// How the counting pass's result ends a run of the family; none when the file can be sent.
std::optional<ERunEnd> CountEnd(const SDeviceFamily& family, ECountResult result);
