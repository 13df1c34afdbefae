// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <cstdint>

#include <sys/resource.h>

// User and system time of the whole process, every thread included.
inline int64_t ProcessCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto toMs = [](const timeval& time) {
        return int64_t(time.tv_sec) * 1000 + time.tv_usec / 1000;
    };
    return toMs(usage.ru_utime) + toMs(usage.ru_stime);
}

// The wall and processor time of a wait made of a host's sleeps and what runs between them: from
// the start of the first sleep to the end of the last.
class CSleepMeter {
public:
    void SleepStarts() {
        if (!m_clock.isValid()) {
            m_clock.start();
            m_nCpuAtStartMs = ProcessCpuMs();
        }
    }
    void SleepEnded() {
        nWaitMs = m_clock.elapsed();
        nWaitCpuMs = ProcessCpuMs() - m_nCpuAtStartMs - m_nLeftOutCpuMs;
    }
    // Time the test itself spent during the wait, which is not the wait's.
    void LeaveOut(int64_t nCpuMs) { m_nLeftOutCpuMs += nCpuMs; }
    int64_t SinceFirstSleepMs() const { return m_clock.isValid() ? m_clock.elapsed() : 0; }

    int64_t nWaitMs = 0;
    int64_t nWaitCpuMs = 0;

private:
    QElapsedTimer m_clock;
    int64_t m_nCpuAtStartMs = 0;
    int64_t m_nLeftOutCpuMs = 0;
};
