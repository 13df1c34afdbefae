// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <map>
#include <memory>

#include "CDeviceSimulator.h"
#include "CRecordingHost.h"
#include "RandomUpdateFiles.h"
#include "SRunOutcome.h"
#include "app/CKelvoranUpdateToolDlg.h"

// A recording host whose tick counter can run faster than real time. Only the pause at the end
// of an ESC run reads it among the engines that use it; other tests hold that pause to its real
// length, here it would take most of the time of hundreds of runs.
class CScheduleHost : public CRecordingHost {
public:
    uint32_t GetTickCount() const override { return CRecordingHost::GetTickCount() * nClockRate; }

    uint32_t nClockRate = 1;
};

// The controller on a recording host and one simulated device per family (wire model off),
// discovery listing only the selected family's device.
class CScheduleBench {
public:
    CScheduleBench();
    ~CScheduleBench();
    CScheduleBench(const CScheduleBench&) = delete;
    CScheduleBench& operator=(const CScheduleBench&) = delete;

    // Starts the family's device when it is not running yet, clicks its button and brings the
    // link up.
    ::testing::AssertionResult Select(ESimFamily eFamily);
    // Clicks Update with the file and the device showing the faults of the plan.
    SRunOutcome Run(const SUpdateFile& file, const SFaultPlan& plan);
    // Takes the faults away, waits until the device has sent every answer it still owed, brings
    // an unplugged device back and ticks the poll until the device answers again.
    ::testing::AssertionResult Recover();

    CDeviceSimulator& Device() { return *m_devices.at(m_eFamily); }

    CScheduleHost host;
    CKelvoranUpdateToolDlg dlg{host};

private:
    ::testing::AssertionResult TickUntilLinked();

    std::map<ESimFamily, std::unique_ptr<CDeviceSimulator>> m_devices;
    ESimFamily m_eFamily = ESimFamily::Esc;
    QTemporaryDir m_dir;
};
