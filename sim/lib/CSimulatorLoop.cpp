// SPDX-License-Identifier: GPL-3.0-or-later
// The serving thread of CSimulatorCore: waits for bytes, time-outs and wake-ups, and moves
// bytes between the terminal and the protocol at the times the wire model gives.

#include <poll.h>
#include <sys/prctl.h>

#include <algorithm>
#include <array>

#include "CSimulatorCore.h"

namespace {

constexpr size_t kReadChunkBytes = 4096;
constexpr unsigned long kTimerSlackNs = 1;
// A device's UART keeps the wire's times, but a virtual machine ends a sleep of some milliseconds
// up to 100 us late and one of half a millisecond a few microseconds late: a long sleep ends
// this much early, and the rest is slept again.
constexpr auto kLongSleep = std::chrono::milliseconds(2);
constexpr auto kLongSleepEndsEarly = std::chrono::microseconds(500);

void KeepEarliest(std::optional<SimTime>& tEarliest, std::optional<SimTime> tCandidate) {
    if (tCandidate && (!tEarliest || *tCandidate < *tEarliest)) {
        tEarliest = tCandidate;
    }
}

timespec ToTimeout(SimTime tDeadline) {
    auto nLeft = std::max(SimClock::duration::zero(), tDeadline - SimClock::now());
    if (nLeft > kLongSleep) {
        nLeft -= kLongSleepEndsEarly;
    }
    const auto nNs = std::chrono::duration_cast<std::chrono::nanoseconds>(nLeft).count();
    constexpr long kNsPerSecond = 1'000'000'000;
    return timespec{static_cast<time_t>(nNs / kNsPerSecond), static_cast<long>(nNs % kNsPerSecond)};
}

}  // namespace

void CSimulatorCore::Run() {
    // Bytes fall due at the wire model's times; the kernel's default timer slack of 50 us would
    // make every one of them late.
    prctl(PR_SET_TIMERSLACK, kTimerSlackNs);
    std::unique_lock lock(m_mutex);
    while (!m_bStopping) {
        ProcessDue(SimClock::now());
        NotifyLocked();
        WaitForWork(lock);
    }
}

void CSimulatorCore::WaitForWork(std::unique_lock<std::mutex>& lock) {
    std::array<pollfd, 2> fds{};
    fds[0] = pollfd{m_wake.Fd(), POLLIN, 0};
    fds[1] = pollfd{m_line->Fd(), static_cast<short>(POLLIN | (m_bOutputBlocked ? POLLOUT : 0)), 0};
    const nfds_t nFds = m_line->IsConnected() ? 2 : 1;
    const int nGeneration = m_nGeneration;
    const std::optional<SimTime> tDeadline = AwaitingHost() ? SimClock::now() : NextDeadline();
    timespec timeout{};
    if (tDeadline) {
        timeout = ToTimeout(*tDeadline);
    }
    lock.unlock();
    ppoll(fds.data(), nFds, tDeadline ? &timeout : nullptr, nullptr);
    lock.lock();
    if (fds[0].revents != 0) {
        m_wake.Drain();
    }
    if (nFds < 2 || nGeneration != m_nGeneration || !m_line->IsConnected()) {
        return;
    }
    if (fds[1].revents & POLLOUT) {
        m_bOutputBlocked = false;
    }
    if (fds[1].revents & POLLIN) {
        m_tAwaitHostUntil.reset();
        ReadInput(SimClock::now());
    }
}

bool CSimulatorCore::AwaitingHost() {
    if (m_tAwaitHostUntil && SimClock::now() >= *m_tAwaitHostUntil) {
        m_tAwaitHostUntil.reset();
    }
    return m_tAwaitHostUntil && m_input.empty() && m_output.empty() && m_delayed.empty() &&
           m_line->IsConnected();
}

void CSimulatorCore::ProcessDue(SimTime tNow) {
    DeliverInput(tNow);
    m_protocol->OnTimer(tNow);
    ReleaseDelayed(tNow);
    FlushOutput(SimClock::now());
    ServeHangUp(tNow);
}

void CSimulatorCore::ReadInput(SimTime tNow) {
    std::array<uint8_t, kReadChunkBytes> buffer{};
    for (size_t nRead = m_line->ReadSome(buffer.data(), buffer.size()); nRead > 0;
         nRead = m_line->ReadSome(buffer.data(), buffer.size())) {
        for (size_t i = 0; i < nRead; ++i) {
            m_trace.AddByte(tNow, ETraceDir::ToDevice, buffer[i], m_nGeneration);
            m_input.push_back(SQueuedByte{m_wire.Arrival(tNow), buffer[i]});
        }
    }
}

void CSimulatorCore::DeliverInput(SimTime tNow) {
    while (!m_input.empty() && m_input.front().tTime <= tNow) {
        const SQueuedByte byte = m_input.front();
        m_input.pop_front();
        // Once the hang-up is due the device is on its way off the line: it hears nothing more
        // on this terminal, as a device rebooting after its restart answer. One that restarts
        // on the line is deaf only while it restarts.
        if (m_tHangUp || (m_tDeafUntil && byte.tTime < *m_tDeafUntil)) {
            continue;
        }
        m_protocol->OnByte(byte.byValue, byte.tTime);
    }
}

void CSimulatorCore::ReleaseDelayed(SimTime tNow) {
    while (!m_delayed.empty() && m_delayed.begin()->first <= tNow) {
        const auto node = m_delayed.extract(m_delayed.begin());
        for (uint8_t byValue : node.mapped()) {
            m_output.push_back(SQueuedByte{m_wire.Departure(node.key()), byValue});
        }
    }
}

void CSimulatorCore::FlushOutput(SimTime tNow) {
    std::vector<uint8_t> abyDue;
    for (const SQueuedByte& byte : m_output) {
        if (byte.tTime > tNow) {
            break;
        }
        abyDue.push_back(byte.byValue);
    }
    if (abyDue.empty() || m_bOutputBlocked) {
        return;
    }
    const size_t nWritten = m_line->WriteSome(abyDue.data(), abyDue.size());
    // Stamped once the host can read them: the time from here to the host's next byte is the
    // host's alone, and the terminal's.
    const SimTime tSent = SimClock::now();
    for (size_t i = 0; i < nWritten; ++i) {
        m_trace.AddByte(tSent, ETraceDir::FromDevice, abyDue[i], m_nGeneration);
        m_output.pop_front();
    }
    m_bOutputBlocked = nWritten < abyDue.size();
    if (nWritten > 0 && m_output.empty() && m_options.nAwaitHostUs > 0) {
        m_tAwaitHostUntil = tSent + std::chrono::microseconds(m_options.nAwaitHostUs);
    }
}

void CSimulatorCore::ServeHangUp(SimTime tNow) {
    if (m_tHangUp && *m_tHangUp <= tNow && m_output.empty() && m_delayed.empty()) {
        const bool bComeBack = m_bComeBackAfterHangUp;
        HangUpLocked();
        if (bComeBack) {
            m_tComeBack = tNow + std::chrono::milliseconds(m_options.nReenumerateDelayMs);
        }
        return;
    }
    if (m_tComeBack && *m_tComeBack <= tNow) {
        m_tComeBack.reset();
        OpenTerminalLocked();
    }
}

std::optional<SimTime> CSimulatorCore::NextDeadline() const {
    std::optional<SimTime> tNext;
    if (!m_input.empty()) {
        KeepEarliest(tNext, m_input.front().tTime);
    }
    if (!m_output.empty() && !m_bOutputBlocked) {
        KeepEarliest(tNext, m_output.front().tTime);
    }
    if (!m_delayed.empty()) {
        KeepEarliest(tNext, m_delayed.begin()->first);
    }
    KeepEarliest(tNext, m_protocol->Deadline());
    if (m_output.empty() && m_delayed.empty()) {
        KeepEarliest(tNext, m_tHangUp);
    }
    KeepEarliest(tNext, m_tComeBack);
    return tNext;
}
