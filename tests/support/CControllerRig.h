// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CDeviceSimulator.h"
#include "CRecordingHost.h"
#include "CSimDeviceSource.h"
#include "CTempFolder.h"
#include "ControllerSetUp.h"
#include "app/CKelvoranUpdateToolDlg.h"

// The controller, started, on a recording host, with discovery that lists the simulated device in
// use (and whatever a case adds to the source).
class CControllerRig {
public:
    CControllerRig();
    ~CControllerRig();
    CControllerRig(const CControllerRig&) = delete;
    CControllerRig& operator=(const CControllerRig&) = delete;

    static SSimOptions Options(ESimFamily eFamily);

    // Starts a device in place of the one in use; discovery lists it alone.
    CDeviceSimulator& Plug(const SSimOptions& options);
    CDeviceSimulator& Plug(ESimFamily eFamily) { return Plug(Options(eFamily)); }
    // Makes the family's device the one in use, started at its first use and kept running while
    // another family's is in use; discovery lists it alone.
    ::testing::AssertionResult Use(const SSimOptions& options);

    // Clicks the family's button.
    void Select(ESimFamily eFamily);
    // One tick of the poll timer; how long it held the thread, in ms.
    int64_t Tick();
    // Ticks, at most nMaxTicks times, until the link is in the state.
    ::testing::AssertionResult TickUntil(uint8_t nLinkState, int nMaxTicks);
    // The paint the window runs after an invalidation.
    void Paint() { dlg.OnPaint(); }
    void Prepare(const SControllerSetUp& setUp) { SetUpController(dlg, setUp); }

    // Clicks Update with the file dialog answering strAnswer (the empty text cancels); the run's
    // duration in ms.
    int64_t RunUpdate(const std::string& strAnswer);
    // Forgets what the host and the device in use recorded so far.
    void ClearRecords();

    // Files in a folder of the rig's own, free to change during a run.
    std::string PathInRig(const std::string& strName) const { return m_dir.FilePath(strName); }
    std::string WriteFile(const std::string& content, const std::string& strName = "u");

    // What the device in use received, once at least nExpected bytes (or 2 s) have passed.
    std::vector<uint8_t> Received(size_t nExpected) const;
    std::string ReceivedBytes() const;
    // How many version requests the device received since its records were last cleared.
    int VersionRequests() const;
    // Whether every invalidation so far covered exactly the lamp area.
    bool OnlyLampsInvalidated() const;
    // The colours of the two lamps as the last paint drew them.
    SRgb UsbLamp() const { return LastFill(dlg.UsbLampRect()); }
    SRgb DeviceLamp() const { return LastFill(dlg.DeviceLampRect()); }
    std::string VersionText() const;
    std::string StatusText() const;

    CRecordingHost host;
    CKelvoranUpdateToolDlg dlg{host};
    CDeviceSimulator* sim = nullptr;
    std::shared_ptr<CSimDeviceSource> source;

private:
    void ListAlone(const CDeviceSimulator& device);
    SRgb LastFill(const SRect& rect) const;

    std::map<ESimFamily, std::unique_ptr<CDeviceSimulator>> m_devices;
    CTempFolder m_dir;
};

// The bytes as a string of bytes, as ReceivedBytes gives them.
std::string Bytes(std::initializer_list<uint8_t> bytes);

// The default simulated version as the window shows it.
inline const std::string kSimVersionText = "01.02.0A.05";
// How much longer than its limit a wait may take on a loaded machine.
inline constexpr int64_t kWaitMarginMs = 400;
