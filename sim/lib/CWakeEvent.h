// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Wakes a thread that waits in poll: an eventfd that other threads signal.
class CWakeEvent {
public:
    CWakeEvent();
    ~CWakeEvent();
    CWakeEvent(const CWakeEvent&) = delete;
    CWakeEvent& operator=(const CWakeEvent&) = delete;

    int Fd() const { return m_fd; }
    void Signal();
    void Drain();

private:
    int m_fd;
};
