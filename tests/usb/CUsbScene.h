// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>

#include "CDeviceSimulator.h"
#include "CRecordingHost.h"
#include "app/CKelvoranUpdateToolDlg.h"

// The real controller on the system's discovery, with one simulated USB device and ticks at the
// poll timer's own pace.
class CUsbScene {
public:
    explicit CUsbScene(ESimFamily eFamily);

    // Starts the device, waits for its node and selects its family; false when any of it fails.
    bool PlugAndSelect();
    // PlugAndSelect, then ticks until the device answers.
    bool Link();
    // Ticks at the timer's period until the condition holds, at most nTicks times; the time it
    // took in milliseconds, or -1.
    int64_t TickUntil(const std::function<bool()>& condition, int nTicks);
    int64_t TickUntilLinkState(uint8_t nState, int nTicks);
    // Runs the update with the family's sample file; its time in milliseconds.
    int64_t RunUpdate();
    // The CPU this process spends over 5 s of ticks at the timer's period.
    double IdleCpuMs();

    int nSerial;
    CRecordingHost host;
    CKelvoranUpdateToolDlg dlg;
    std::unique_ptr<CDeviceSimulator> sim;

private:
    void Tick();
    ESimFamily m_eFamily;
};
