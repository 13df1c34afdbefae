// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CDeviceLine.h"
#include "CPseudoTerminal.h"

// A line on pseudo-terminals. The next terminal is taken before the old one is let go, so that a
// comeback always shows a new path; terminals still locked by a program are skipped.
class CPtyLine : public CDeviceLine {
public:
    bool Connect() override;
    void HangUp() override;
    void Release() override;
    bool IsConnected() const override { return m_pty.IsOpen(); }
    int Fd() const override { return m_pty.MasterFd(); }
    std::string Path() const override { return m_pty.SlavePath(); }
    size_t ReadSome(uint8_t* pData, size_t nMax) override { return m_pty.ReadSome(pData, nMax); }
    size_t WriteSome(const uint8_t* pData, size_t nCount) override {
        return m_pty.WriteSome(pData, nCount);
    }

private:
    CPseudoTerminal m_pty;
    CPseudoTerminal m_nextPty;
};
