// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>

// A pseudo-terminal whose master side is the device. The terminal's own slave descriptor stays
// open and raw, so the line discipline never echoes and the master never sees a hang-up while
// no program has the port open.
class CPseudoTerminal {
public:
    CPseudoTerminal() = default;
    ~CPseudoTerminal();
    CPseudoTerminal(const CPseudoTerminal&) = delete;
    CPseudoTerminal& operator=(const CPseudoTerminal&) = delete;

    bool Open();
    // Hangs up: every program that has the port open sees the device vanish.
    void Close();
    bool IsOpen() const { return m_fdMaster >= 0; }
    void Swap(CPseudoTerminal& other);
    int MasterFd() const { return m_fdMaster; }
    const std::string& SlavePath() const { return m_strSlavePath; }

    // Non-blocking; the count moved, 0 when nothing could be moved now.
    size_t ReadSome(uint8_t* pData, size_t nMax);
    size_t WriteSome(const uint8_t* pData, size_t nCount);

private:
    bool OpenSlaveRaw();

    int m_fdMaster = -1;
    int m_fdSlave = -1;
    std::string m_strSlavePath;
};
