// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <termios.h>

#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using Bytes = std::vector<uint8_t>;

// The far end of a pseudo-terminal, the device's side: the line under test opens the slave, the
// test talks through the master. It keeps a slave descriptor of its own, so that the master sees
// no hang-up while the line is closed and opened again.
class CPtyEnd {
public:
    CPtyEnd();
    ~CPtyEnd();
    CPtyEnd(const CPtyEnd&) = delete;
    CPtyEnd& operator=(const CPtyEnd&) = delete;

    const std::string& SlavePath() const { return m_strSlavePath; }
    // The slave's line settings as the line under test left them.
    termios LineSettings() const;
    void SetLineSettings(const termios& tio);
    // Whether the slave is in exclusive mode (TIOCEXCL).
    bool IsExclusive() const;

    void Send(const Bytes& bytes);
    // Every byte that arrives, gathered until the line stays quiet for nQuietMs.
    Bytes Receive(int nQuietMs);
    // Stops or restarts the slave's output, as a stalled adapter would.
    void SetOutputStopped(bool bStopped);
    // Closes the master: the device is unplugged.
    void Unplug();
    // Runs the step after the delay on a thread of its own, as a device acts while a call waits.
    void Later(int nDelayMs, std::function<void()> step);

private:
    int m_nMaster = -1;
    int m_nSlave = -1;
    std::string m_strSlavePath;
    std::thread m_worker;
};
