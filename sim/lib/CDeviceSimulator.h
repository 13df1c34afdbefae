// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "SFaultPlan.h"
#include "SListFault.h"
#include "SSimOptions.h"
#include "SimTypes.h"
#include "common/SSerInfo.h"

class CSimulatorCore;
class CSimPresence;

// A device of one family on a pseudo-terminal, served on its own thread.
//
// ESC and Zo-Ke: the adapter echoes every byte first; 0xD6 is answered 0xD7 (Zo-Ke 0x02), 0xD7
// with the seven version bytes, 0x39 with 0x61, then 0x31 with 0x01; after that every frame is
// answered 0x01. An ESC frame starts with 0x3A and ends with a whole Intel HEX record, or else
// when the line has been idle for a few milliseconds; a Zo-Ke frame is K bytes long, K being its
// first byte. A burst that is no frame (a ping after the update) ends the update, and from then
// on the device reports its updated version.
//
// ORNIII: no echo; 0xD6 is answered 0xD7, 0xD7 with the version; 0xDC with 0x01, after which the
// device hangs up and comes back in repair mode on a new terminal (a new port name and device
// entry), or with bRestartInPlace stays on its terminal, deaf while it restarts. In repair mode
// 0xDC is ignored, 0x39 is answered 0x61, 0x31 erases and answers 0x01, then every 24-byte record
// is answered 0x01. A burst that is no record (the ping after the update) ends the update; when its
// last record was acknowledged the device leaves repair mode and reports its updated version.
//
// All methods are thread-safe.
class CDeviceSimulator {
public:
    explicit CDeviceSimulator(ESimFamily eFamily);
    explicit CDeviceSimulator(const SSimOptions& options);
    ~CDeviceSimulator();
    CDeviceSimulator(const CDeviceSimulator&) = delete;
    CDeviceSimulator& operator=(const CDeviceSimulator&) = delete;

    // Opens the terminal, writes the device entry and starts serving; false when no
    // pseudo-terminal could be made or the entry could not be written (ListFileFault says why).
    bool Start();
    // Stops serving, hangs up, removes the device entry and joins the thread.
    void Stop();
    bool IsRunning() const;

    ESimFamily Family() const;
    // The port name the program opens ("COM:/dev/pts/7"); empty while the device is away.
    QString PortName() const;
    // The terminal's path ("/dev/pts/7"); empty while the device is away.
    std::string SlavePath() const;
    // The device's entry in discovery while it is present.
    std::optional<SSerInfo> Entry() const;
    bool IsPresent() const;
    // 1 after Start(), one more for every comeback on a new terminal.
    int Generation() const;
    // ORNIII: whether the device is in repair mode.
    bool InRepairMode() const;

    void SetVersion(const SVersionBytes& abyVersion);
    // The version the device answers now.
    SVersionBytes Version() const;
    void SetFaultPlan(const SFaultPlan& plan);
    void SetWireTime(bool bOn);

    // Hangs up at once and vanishes from the device list.
    void Unplug();
    // Comes back on a new terminal after an unplug or a restart it never returned from; false
    // while the simulator is not running.
    bool Plug();

    // Every byte received and sent, in order.
    std::vector<STraceEvent> Trace() const;
    std::vector<uint8_t> Received() const;
    std::vector<uint8_t> Sent() const;
    // Every frame or record try of the updates so far.
    std::vector<SFrameRecord> Frames() const;
    void ClearRecords();

    // Waits until the predicate holds, woken by every change of the device; the predicate may
    // call this object's methods. False on time-out.
    bool WaitUntil(const std::function<bool()>& predicate, int nTimeoutMs) const;
    bool WaitForFrames(size_t nCount, int nTimeoutMs) const;
    bool WaitForReceived(size_t nCount, int nTimeoutMs) const;
    bool WaitForPresent(bool bPresent, int nTimeoutMs) const;
    // Waits until every answer the device holds back or has queued has gone out on the line.
    bool WaitUntilQuiet(int nTimeoutMs) const;

    // What an in-process device source lists for this device; outlives the simulator.
    std::shared_ptr<const CSimPresence> Presence() const;
    // The first change of the list file that failed, and why.
    std::optional<SListFault> ListFileFault() const;

private:
    std::unique_ptr<CSimulatorCore> m_core;
};
