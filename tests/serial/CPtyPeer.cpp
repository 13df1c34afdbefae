// SPDX-License-Identifier: GPL-3.0-or-later
#include "CPtyPeer.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>

#include "serial/PortName.h"

namespace {
constexpr int kAnswerPollMs = 10;

void Check(bool bOk, const char* pszWhat) {
    if (!bOk) {
        throw std::runtime_error(pszWhat);
    }
}
}  // namespace

CPtyPeer::CPtyPeer() {
    m_nMaster = posix_openpt(O_RDWR | O_NOCTTY);
    Check(m_nMaster >= 0, "posix_openpt");
    Check(grantpt(m_nMaster) == 0 && unlockpt(m_nMaster) == 0, "grantpt/unlockpt");
    const char* pszSlave = ptsname(m_nMaster);
    Check(pszSlave != nullptr, "ptsname");
    m_strSlavePath = std::string(pszSlave);
    m_nSlave = open(pszSlave, O_RDWR | O_NOCTTY);
    Check(m_nSlave >= 0, "open slave");
    termios tio{};
    Check(tcgetattr(m_nSlave, &tio) == 0, "tcgetattr");
    cfmakeraw(&tio);
    Check(tcsetattr(m_nSlave, TCSANOW, &tio) == 0, "tcsetattr");
}

CPtyPeer::~CPtyPeer() {
    StopAnswering();
    if (m_worker.joinable()) {
        m_worker.join();
    }
    if (m_nMaster >= 0) {
        close(m_nMaster);
    }
    close(m_nSlave);
}

std::string CPtyPeer::PortName() const {
    return PortNameForDevice(m_strSlavePath);
}

termios CPtyPeer::LineSettings() const {
    termios tio{};
    Check(tcgetattr(m_nSlave, &tio) == 0, "tcgetattr");
    return tio;
}

void CPtyPeer::Send(const std::string& bytes) {
    Check(write(m_nMaster, bytes.data(), bytes.size()) == ssize_t(bytes.size()), "write master");
}

std::string CPtyPeer::Receive(int nQuietMs) {
    std::string bytes;
    pollfd pfd{m_nMaster, POLLIN, 0};
    while (poll(&pfd, 1, nQuietMs) > 0 && (pfd.revents & POLLIN)) {
        char buffer[512];
        const ssize_t n = read(m_nMaster, buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        bytes.append(buffer, n);
    }
    return bytes;
}

void CPtyPeer::SetOutputStopped(bool bStopped) {
    Check(tcflow(m_nSlave, bStopped ? TCOOFF : TCOON) == 0, "tcflow");
}

void CPtyPeer::Unplug() {
    if (m_nMaster >= 0) {
        close(m_nMaster);
        m_nMaster = -1;
    }
}

void CPtyPeer::UnplugAfter(int nDelayMs) {
    Later(nDelayMs, [this] { Unplug(); });
}

void CPtyPeer::Later(int nDelayMs, std::function<void()> step) {
    m_worker = std::thread([nDelayMs, step = std::move(step)] {
        std::this_thread::sleep_for(std::chrono::milliseconds(nDelayMs));
        step();
    });
}

void CPtyPeer::StartAnswering(std::function<std::string(uint8_t)> reply) {
    m_bStop = false;
    m_worker = std::thread([this, reply = std::move(reply)] {
        pollfd pfd{m_nMaster, POLLIN, 0};
        while (!m_bStop) {
            if (poll(&pfd, 1, kAnswerPollMs) <= 0 || !(pfd.revents & POLLIN)) {
                continue;
            }
            uint8_t byValue = 0;
            if (read(m_nMaster, &byValue, 1) == 1) {
                const std::string answer = reply(byValue);
                Check(write(m_nMaster, answer.data(), answer.size()) == ssize_t(answer.size()),
                      "answer");
            }
        }
    });
}

void CPtyPeer::StopAnswering() {
    m_bStop = true;
    if (m_worker.joinable()) {
        m_worker.join();
    }
}
