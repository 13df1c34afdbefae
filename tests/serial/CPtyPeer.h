// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <termios.h>
#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>

// The far end of a pseudo-terminal: the test's stand-in for a device. The port under test opens
// the slave; the peer talks through the master and keeps a slave descriptor of its own so that
// the master never sees a hang-up while the port is closed and reopened.
class CPtyPeer {
public:
    CPtyPeer();
    ~CPtyPeer();
    CPtyPeer(const CPtyPeer&) = delete;
    CPtyPeer& operator=(const CPtyPeer&) = delete;

    std::string SlavePath() const { return m_strSlavePath; }
    // The name under which CSerialPort opens the slave.
    std::string PortName() const;

    // The slave's line settings as the port under test left them.
    termios LineSettings() const;

    void Send(const std::string& bytes);
    // Every byte that arrives within the time, gathered until the line stays quiet for it.
    std::string Receive(int nQuietMs);
    // Stops or restarts the slave's output, as a stalled adapter would.
    void SetOutputStopped(bool bStopped);
    // Closes the master: the device is unplugged.
    void Unplug();
    // Closes the master after the delay, from another thread.
    void UnplugAfter(int nDelayMs);
    // Runs the step after the delay, from another thread, as a device acts while a call waits.
    void Later(int nDelayMs, std::function<void()> step);
    // Answers every byte that arrives with reply(byte), from another thread, until stopped.
    void StartAnswering(std::function<std::string(uint8_t)> reply);
    void StopAnswering();

private:
    int m_nMaster = -1;
    int m_nSlave = -1;
    std::string m_strSlavePath;
    std::thread m_worker;
    std::atomic<bool> m_bStop{false};
};
