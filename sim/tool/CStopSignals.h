// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <signal.h>

#include <QByteArray>

// SIGINT, SIGTERM and SIGHUP while the device is served: blocked in every thread and taken from a
// descriptor, so that a stop is seen in the wait and also while the output waits for room (a
// terminal or pipe nobody reads holds back the output, never the stop). Made before any other
// thread; once it is gone the signals act as usual again.
class CStopSignals {
public:
    CStopSignals();
    ~CStopSignals();
    CStopSignals(const CStopSignals&) = delete;
    CStopSignals& operator=(const CStopSignals&) = delete;

    // Waits at most nTimeoutMs; true once a stop has come.
    bool Wait(int nTimeoutMs);
    // Writes the text to the standard output as room comes; what a stop leaves unwritten is
    // dropped, as is all of it when the output is gone.
    void Print(const QByteArray& text);

private:
    void TakeSignals();

    sigset_t m_signals;
    int m_fd;
    bool m_bStopped = false;
};
