// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "CByteTrace.h"
#include "CDeviceContext.h"
#include "CDeviceLine.h"
#include "CDeviceListFile.h"
#include "CDeviceProtocol.h"
#include "CFaultState.h"
#include "CSimPresence.h"
#include "CWakeEvent.h"
#include "CWireModel.h"
#include "SSimOptions.h"

// The running device behind CDeviceSimulator: its terminal, its thread and its records. One
// mutex guards all of it; the thread holds it except while it waits in poll.
class CSimulatorCore : private CDeviceContext {
public:
    explicit CSimulatorCore(const SSimOptions& options);
    ~CSimulatorCore() override;
    CSimulatorCore(const CSimulatorCore&) = delete;
    CSimulatorCore& operator=(const CSimulatorCore&) = delete;

    bool Start();
    void Stop();
    bool IsRunning() const;

    ESimFamily Family() const { return m_options.eFamily; }
    std::string SlavePath() const;
    std::optional<SSerInfo> Entry() const { return m_presence->Get(); }
    int Generation() const;
    bool InRepairMode() const;
    SVersionBytes ReportedVersion() const;
    void ReplaceVersion(const SVersionBytes& abyVersion);
    void SetFaultPlan(const SFaultPlan& plan);
    void SetWireTime(bool bOn);
    void Unplug();
    bool Plug();

    std::vector<STraceEvent> Trace() const;
    std::vector<uint8_t> Bytes(ETraceDir eDir) const;
    size_t CountBytes(ETraceDir eDir) const;
    std::vector<SFrameRecord> Frames() const;
    void ClearRecords();
    // Answers held back by a delay or queued for the line, not yet written to the terminal.
    bool HasUnsentOutput() const;

    bool WaitUntil(const std::function<bool()>& predicate, int nTimeoutMs) const;
    std::shared_ptr<const CSimPresence> Presence() const { return m_presence; }

private:
    struct SQueuedByte {
        SimTime tTime;
        uint8_t byValue;
    };

    // CDeviceContext, called by the protocol with the mutex held.
    const SSimOptions& Options() const override { return m_options; }
    CFaultState& Faults() override { return m_faults; }
    SVersionBytes Version() const override { return m_abyVersion; }
    void SetVersion(const SVersionBytes& abyVersion) override { m_abyVersion = abyVersion; }
    void Send(const std::vector<uint8_t>& abyBytes, SimTime tReady) override;
    void HangUpAfterReply(bool bComeBack) override;
    void RestartInPlaceAfterReply() override;
    void UnplugNow() override { HangUpLocked(); }
    void RecordFrame(const SFrameRecord& frame) override { m_trace.AddFrame(frame); }

    // When the last byte queued or held back will have gone out.
    SimTime LastOutputTime() const;
    bool OpenTerminalLocked();
    void HangUpLocked();
    // Forgets what was in flight on the line and the device's entry.
    void ForgetLineLocked();
    void NotifyLocked();

    // The serving thread (CSimulatorLoop.cpp).
    void Run();
    void WaitForWork(std::unique_lock<std::mutex>& lock);
    void ProcessDue(SimTime tNow);
    void ReadInput(SimTime tNow);
    void DeliverInput(SimTime tNow);
    void ReleaseDelayed(SimTime tNow);
    void FlushOutput(SimTime tNow);
    void ServeHangUp(SimTime tNow);
    std::optional<SimTime> NextDeadline() const;
    bool AwaitingHost();

    SSimOptions m_options;
    int m_nSerial;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    uint64_t m_nChanges = 0;
    bool m_bStopping = false;

    CFaultState m_faults;
    SVersionBytes m_abyVersion;
    std::unique_ptr<CDeviceLine> m_line;
    int m_nGeneration = 0;
    CWireModel m_wire;
    CByteTrace m_trace;
    std::unique_ptr<CDeviceProtocol> m_protocol;
    std::shared_ptr<CSimPresence> m_presence;
    std::optional<CDeviceListFile> m_listFile;

    std::deque<SQueuedByte> m_input;
    std::deque<SQueuedByte> m_output;
    bool m_bOutputBlocked = false;
    std::multimap<SimTime, std::vector<uint8_t>> m_delayed;
    std::optional<SimTime> m_tHangUp;
    bool m_bComeBackAfterHangUp = false;
    std::optional<SimTime> m_tComeBack;
    // Input that arrives before this is dropped, as by a device restarting on its line.
    std::optional<SimTime> m_tDeafUntil;
    std::optional<SimTime> m_tAwaitHostUntil;

    CWakeEvent m_wake;
    std::thread m_thread;
};
