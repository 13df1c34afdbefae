// SPDX-License-Identifier: GPL-3.0-or-later
#include "CPseudoTerminal.h"

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <utility>

#include "FdTransfer.h"

namespace {

// Opens a pseudo-terminal pair and moves bytes through its master side. Open drops an earlier pair
// first, and a failure at any step closes whatever was opened, so the object holds both
// descriptors and a path or nothing at all. The slave can be opened only after grantpt and
// unlockpt.
constexpr size_t kSlavePathMax = 128;

void CloseFd(int& fd) {
    if (fd >= 0) {
        close(fd);
        // The -1 marks the descriptor as closed, so a repeated Close, as from Open and then the
        // destructor, cannot close a number the system has since given to another file.
        fd = -1;
    }
}

}  // namespace

CPseudoTerminal::~CPseudoTerminal() {
    Close();
}

bool CPseudoTerminal::Open() {
    Close();
    m_fdMaster = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    std::array<char, kSlavePathMax> path{};
    if (m_fdMaster < 0 || grantpt(m_fdMaster) != 0 || unlockpt(m_fdMaster) != 0 ||
        ptsname_r(m_fdMaster, path.data(), path.size()) != 0) {
        Close();
        return false;
    }
    m_strSlavePath = path.data();
    if (!OpenSlaveRaw()) {
        Close();
        return false;
    }
    return true;
}

bool CPseudoTerminal::OpenSlaveRaw() {
    m_fdSlave = open(m_strSlavePath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    termios settings{};
    if (m_fdSlave < 0 || tcgetattr(m_fdSlave, &settings) != 0) {
        return false;
    }
    cfmakeraw(&settings);
    cfsetispeed(&settings, B19200);
    cfsetospeed(&settings, B19200);
    return tcsetattr(m_fdSlave, TCSANOW, &settings) == 0;
}

void CPseudoTerminal::Close() {
    CloseFd(m_fdMaster);
    CloseFd(m_fdSlave);
    m_strSlavePath.clear();
}

// Exchanges ownership without closing anything; path and descriptors move together, so SlavePath
// keeps naming the terminal behind MasterFd.
void CPseudoTerminal::Swap(CPseudoTerminal& other) {
    std::swap(m_fdMaster, other.m_fdMaster);
    std::swap(m_fdSlave, other.m_fdSlave);
    std::swap(m_strSlavePath, other.m_strSlavePath);
}

size_t CPseudoTerminal::ReadSome(uint8_t* pData, size_t nMax) {
    return ReadSomeFrom(m_fdMaster, pData, nMax);
}

size_t CPseudoTerminal::WriteSome(const uint8_t* pData, size_t nCount) {
    return WriteSomeTo(m_fdMaster, pData, nCount);
}
