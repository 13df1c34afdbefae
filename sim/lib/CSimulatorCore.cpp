// SPDX-License-Identifier: GPL-3.0-or-later
#include "CSimulatorCore.h"

#include <algorithm>

#include "SimDeviceEntry.h"

namespace {

// Time for the last answer to be read before the line goes dead.
constexpr int kHangUpAfterReplyMs = 50;

}  // namespace

// Nothing is connected until Start. Members are built in the order the header declares them: the
// options and serial come before the line that needs them, and the protocol may already call
// Options() from its constructor. A serial of 7 is kept, while 0 draws one from NextSimSerial.
CSimulatorCore::CSimulatorCore(const SSimOptions& options)
    : m_options(options),
      m_nSerial(options.nSerial > 0 ? options.nSerial : NextSimSerial()),
      m_abyVersion(options.abyVersion),
      m_line(MakeDeviceLine(options, m_nSerial)),
      m_protocol(MakeDeviceProtocol(options.eFamily, *this)),
      m_presence(std::make_shared<CSimPresence>()) {
    m_wire.SetEnabled(options.bWireTime);
    if (!options.strListFile.isEmpty()) {
        m_listFile.emplace(options.strListFile);
    }
}

CSimulatorCore::~CSimulatorCore() {
    Stop();
}

bool CSimulatorCore::Start() {
    std::lock_guard lock(m_mutex);
    if (m_thread.joinable()) {
        return true;
    }
    // Connecting before the thread exists lets Start report a failure, and SlavePath is valid as
    // soon as Start succeeds.
    if (!OpenTerminalLocked()) {
        return false;
    }
    m_bStopping = false;
    m_thread = std::thread(&CSimulatorCore::Run, this);
    return true;
}

void CSimulatorCore::Stop() {
    {
        std::lock_guard lock(m_mutex);
        if (!m_thread.joinable()) {
            return;
        }
        m_bStopping = true;
    }
    m_wake.Signal();
    // Joined without the mutex, because Run must take it again after its poll to see m_bStopping.
    m_thread.join();
    std::lock_guard lock(m_mutex);
    ForgetLineLocked();
    m_line->Release();
    NotifyLocked();
}

bool CSimulatorCore::IsRunning() const {
    std::lock_guard lock(m_mutex);
    return m_thread.joinable();
}

std::string CSimulatorCore::SlavePath() const {
    std::lock_guard lock(m_mutex);
    return m_line->Path();
}

int CSimulatorCore::Generation() const {
    std::lock_guard lock(m_mutex);
    return m_nGeneration;
}

bool CSimulatorCore::InRepairMode() const {
    std::lock_guard lock(m_mutex);
    return m_protocol->InRepairMode();
}

SVersionBytes CSimulatorCore::ReportedVersion() const {
    std::lock_guard lock(m_mutex);
    return m_abyVersion;
}

void CSimulatorCore::ReplaceVersion(const SVersionBytes& abyVersion) {
    std::lock_guard lock(m_mutex);
    m_abyVersion = abyVersion;
}

void CSimulatorCore::SetFaultPlan(const SFaultPlan& plan) {
    std::lock_guard lock(m_mutex);
    m_faults.SetPlan(plan);
    NotifyLocked();
}

void CSimulatorCore::SetWireTime(bool bOn) {
    std::lock_guard lock(m_mutex);
    m_wire.SetEnabled(bOn);
}

void CSimulatorCore::Unplug() {
    std::lock_guard lock(m_mutex);
    HangUpLocked();
    NotifyLocked();
    // The thread may be polling the old descriptor; the wake-up makes it rebuild its poll set.
    m_wake.Signal();
}

bool CSimulatorCore::Plug() {
    std::lock_guard lock(m_mutex);
    // A stopped simulator stays absent, and one already connected counts as present.
    const bool bPresent = m_thread.joinable() && OpenTerminalLocked();
    NotifyLocked();
    m_wake.Signal();
    return bPresent;
}

std::vector<STraceEvent> CSimulatorCore::Trace() const {
    std::lock_guard lock(m_mutex);
    return m_trace.Events();
}

std::vector<uint8_t> CSimulatorCore::Bytes(ETraceDir eDir) const {
    std::lock_guard lock(m_mutex);
    return m_trace.Bytes(eDir);
}

size_t CSimulatorCore::CountBytes(ETraceDir eDir) const {
    std::lock_guard lock(m_mutex);
    return m_trace.CountBytes(eDir);
}

std::vector<SFrameRecord> CSimulatorCore::Frames() const {
    std::lock_guard lock(m_mutex);
    return m_trace.Frames();
}

void CSimulatorCore::ClearRecords() {
    std::lock_guard lock(m_mutex);
    m_trace.Clear();
}

bool CSimulatorCore::HasUnsentOutput() const {
    std::lock_guard lock(m_mutex);
    return !m_delayed.empty() || !m_output.empty();
}

// The predicate runs unlocked, since it may call getters that take this non-recursive mutex. The
// counter is read first so that a change during the test is not missed: seen at 5 and now 6, the
// wait returns at once and the predicate runs again. A time-out still gets one last test.
bool CSimulatorCore::WaitUntil(const std::function<bool()>& predicate, int nTimeoutMs) const {
    const SimTime tDeadline = SimClock::now() + std::chrono::milliseconds(nTimeoutMs);
    for (;;) {
        std::unique_lock lock(m_mutex);
        const uint64_t nSeen = m_nChanges;
        lock.unlock();
        if (predicate()) {
            return true;
        }
        lock.lock();
        if (!m_changed.wait_until(lock, tDeadline, [&] { return m_nChanges != nSeen; })) {
            lock.unlock();
            return predicate();
        }
    }
}

void CSimulatorCore::Send(const std::vector<uint8_t>& abyBytes, SimTime tReady) {
    if (!m_line->IsConnected()) {
        return;
    }
    if (tReady > SimClock::now()) {
        // Held-back bytes get their departure times only when ReleaseDelayed moves them to the
        // output queue.
        m_delayed.emplace(tReady, abyBytes);
        return;
    }
    for (uint8_t byValue : abyBytes) {
        m_output.push_back(SQueuedByte{m_wire.Departure(tReady), byValue});
    }
}

SimTime CSimulatorCore::LastOutputTime() const {
    SimTime tLast = std::max(SimClock::now(), m_wire.TransmitIdle());
    if (!m_output.empty()) {
        tLast = std::max(tLast, m_output.back().tTime);
    }
    if (!m_delayed.empty()) {
        // The map is sorted by time, so its last key is the latest. With now at 0 ms, queued bytes
        // until 8 ms and an answer held until 30 ms, the result is 30 ms and a hang-up falls at 80
        // ms.
        tLast = std::max(tLast, m_delayed.rbegin()->first);
    }
    return tLast;
}

void CSimulatorCore::HangUpAfterReply(bool bComeBack) {
    m_tHangUp = LastOutputTime() + std::chrono::milliseconds(kHangUpAfterReplyMs);
    m_bComeBackAfterHangUp = bComeBack;
}

void CSimulatorCore::RestartInPlaceAfterReply() {
    m_tDeafUntil = LastOutputTime() + std::chrono::milliseconds(m_options.nReenumerateDelayMs);
}

bool CSimulatorCore::OpenTerminalLocked() {
    // A comeback still pending is dropped, as this call takes its place.
    m_tComeBack.reset();
    if (m_line->IsConnected()) {
        return true;
    }
    if (!m_line->Connect()) {
        return false;
    }
    // Counts new connections only; WaitForWork compares it to discard poll results that belong to
    // an earlier terminal.
    ++m_nGeneration;
    const SSerInfo entry =
        MakeSimDeviceEntry(m_options.eFamily, m_nSerial, QString::fromStdString(m_line->Path()));
    m_presence->Set(entry);
    if (m_listFile) {
        m_listFile->WriteEntry(entry);
    }
    m_protocol->OnPowerUp();
    return true;
}

// The entry goes first: whoever sees the hang-up finds the device gone from discovery.
void CSimulatorCore::HangUpLocked() {
    ForgetLineLocked();
    m_line->HangUp();
}

// Also drops a pending comeback, which is why ServeHangUp schedules its own only after
// HangUpLocked returns.
void CSimulatorCore::ForgetLineLocked() {
    m_presence->Clear();
    m_input.clear();
    m_output.clear();
    m_bOutputBlocked = false;
    m_delayed.clear();
    m_tHangUp.reset();
    m_tComeBack.reset();
    m_tDeafUntil.reset();
    m_wire.Reset();
    if (m_listFile) {
        m_listFile->RemoveEntry(MakeSimDevicePath(m_options.eFamily, m_nSerial));
    }
}

void CSimulatorCore::NotifyLocked() {
    // The counter must change under the mutex, or WaitUntil could miss the notification.
    ++m_nChanges;
    m_changed.notify_all();
}
