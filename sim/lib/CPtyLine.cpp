// SPDX-License-Identifier: GPL-3.0-or-later
#include "CPtyLine.h"

#include "TerminalLock.h"

// Keeps a current terminal and a spare: HangUp opens the spare before closing the current one,
// Connect swaps it in, Release closes both.
bool CPtyLine::Connect() {
    if (m_pty.IsOpen()) {
        return true;
    }
    m_pty.Swap(m_nextPty);
    if (!OpenUnlockedTerminal(m_pty)) {
        m_pty.Close();
        return false;
    }
    return true;
}

void CPtyLine::HangUp() {
    if (m_pty.IsOpen() && !m_nextPty.IsOpen()) {
        m_nextPty.Open();
    }
    m_pty.Close();
}

void CPtyLine::Release() {
    m_pty.Close();
    m_nextPty.Close();
}
