// SPDX-License-Identifier: GPL-3.0-or-later
#include "CPtyEnd.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>

namespace {
// Makes a pseudo-terminal pair for serial line tests. The constructor opens both ends and makes
// the slave raw; Send and Receive then use the master, while the settings, exclusive mode and
// output stop go through the slave descriptor. A system call handed to Check throws an exception
// carrying its name when it fails. Later runs one step at a time on a worker thread that shares
// these descriptors with the test.
void Check(bool bOk, const char* pszWhat) {
    if (!bOk) {
        throw std::runtime_error(pszWhat);
    }
}
}  // namespace

CPtyEnd::CPtyEnd() {
    m_nMaster = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    Check(m_nMaster >= 0, "posix_openpt");
    Check(grantpt(m_nMaster) == 0 && unlockpt(m_nMaster) == 0, "grantpt/unlockpt");
    const char* pszSlave = ptsname(m_nMaster);
    Check(pszSlave != nullptr, "ptsname");
    // ptsname returns a buffer that a later call may overwrite, so the path is copied.
    m_strSlavePath = pszSlave;
    m_nSlave = open(pszSlave, O_RDWR | O_NOCTTY | O_CLOEXEC);
    Check(m_nSlave >= 0, "open slave");
    termios tio{};
    Check(tcgetattr(m_nSlave, &tio) == 0, "tcgetattr");
    cfmakeraw(&tio);
    Check(tcsetattr(m_nSlave, TCSANOW, &tio) == 0, "tcsetattr");
}

CPtyEnd::~CPtyEnd() {
    // The step may still use the descriptors, so it has to end before they are closed.
    if (m_worker.joinable()) {
        m_worker.join();
    }
    Unplug();
    close(m_nSlave);
}

termios CPtyEnd::LineSettings() const {
    termios tio{};
    Check(tcgetattr(m_nSlave, &tio) == 0, "tcgetattr");
    return tio;
}

void CPtyEnd::SetLineSettings(const termios& tio) {
    Check(tcsetattr(m_nSlave, TCSANOW, &tio) == 0, "tcsetattr");
}

bool CPtyEnd::IsExclusive() const {
    int nExclusive = 0;
    Check(ioctl(m_nSlave, TIOCGEXCL, &nExclusive) == 0, "TIOCGEXCL");
    return nExclusive != 0;
}

void CPtyEnd::Send(const Bytes& bytes) {
    Check(write(m_nMaster, bytes.data(), bytes.size()) == ssize_t(bytes.size()), "write master");
}

Bytes CPtyEnd::Receive(int nQuietMs) {
    Bytes bytes;
    pollfd pfd{m_nMaster, POLLIN, 0};
    // The limit starts anew after each chunk, so it bounds the silence and not the whole time.
    while (poll(&pfd, 1, nQuietMs) > 0 && (pfd.revents & POLLIN)) {
        uint8_t abyBuffer[512];
        const ssize_t n = read(m_nMaster, abyBuffer, sizeof abyBuffer);
        if (n <= 0) {
            break;
        }
        bytes.insert(bytes.end(), abyBuffer, abyBuffer + n);
    }
    return bytes;
}

void CPtyEnd::SetOutputStopped(bool bStopped) {
    Check(tcflow(m_nSlave, bStopped ? TCOOFF : TCOON) == 0, "tcflow");
}

void CPtyEnd::Unplug() {
    if (m_nMaster >= 0) {
        close(m_nMaster);
        // With -1 here, the destructor's own Unplug closes nothing a second time.
        m_nMaster = -1;
    }
}

void CPtyEnd::Later(int nDelayMs, std::function<void()> step) {
    if (m_worker.joinable()) {
        m_worker.join();
    }
    m_worker = std::thread([nDelayMs, step = std::move(step)] {
        std::this_thread::sleep_for(std::chrono::milliseconds(nDelayMs));
        step();
    });
}
