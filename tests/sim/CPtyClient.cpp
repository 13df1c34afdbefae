// SPDX-License-Identifier: GPL-3.0-or-later
#include "CPtyClient.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

// Opens a terminal by path, makes it raw and moves bytes through it under time limits. One
// descriptor is shared by all methods and is -1 while closed, so calls before a successful Open
// fail or come back empty. Timed calls fix a deadline once and give each poll only what is left of
// it, so bytes that arrive in pieces do not restart the wait.
int MsLeft(Clock::time_point tDeadline) {
    const auto nLeft =
        std::chrono::duration_cast<std::chrono::milliseconds>(tDeadline - Clock::now()).count();
    // A negative timeout would make poll wait forever, so a passed deadline becomes 0.
    return nLeft > 0 ? static_cast<int>(nLeft) : 0;
}

}  // namespace

CPtyClient::~CPtyClient() {
    Close();
}

bool CPtyClient::Open(const std::string& strPath) {
    Close();
    // The terminal must not become the controlling terminal, block a read or write, or leak into
    // programs the tests start.
    m_fd = open(strPath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    termios settings{};
    // tcgetattr also fails for a path that is no terminal.
    if (m_fd < 0 || tcgetattr(m_fd, &settings) != 0) {
        Close();
        return false;
    }
    cfmakeraw(&settings);
    tcsetattr(m_fd, TCSANOW, &settings);
    // Drops bytes queued earlier, which would otherwise be taken for the first answer.
    tcflush(m_fd, TCIOFLUSH);
    return true;
}

void CPtyClient::Close() {
    if (m_fd >= 0) {
        close(m_fd);
        m_fd = -1;
    }
}

bool CPtyClient::Write(const std::vector<uint8_t>& abyBytes) {
    // A short write counts as failure, though part of the bytes may have gone out.
    return m_fd >= 0 &&
           write(m_fd, abyBytes.data(), abyBytes.size()) == static_cast<ssize_t>(abyBytes.size());
}

std::vector<uint8_t> CPtyClient::Read(size_t nCount, int nTimeoutMs) {
    std::vector<uint8_t> abyBytes;
    const Clock::time_point tDeadline = Clock::now() + std::chrono::milliseconds(nTimeoutMs);
    while (m_fd >= 0 && abyBytes.size() < nCount) {
        pollfd fd{m_fd, POLLIN, 0};
        // On a timeout, an error or a hang-up without data, the caller gets what has arrived so
        // far.
        if (poll(&fd, 1, MsLeft(tDeadline)) <= 0 || (fd.revents & POLLIN) == 0) {
            break;
        }
        uint8_t abyChunk[256];
        // Never takes more than was asked for: for 300 bytes, at most 256 and then at most the
        // remaining 44, so later bytes stay for the next call.
        const ssize_t nRead =
            read(m_fd, abyChunk, std::min(sizeof abyChunk, nCount - abyBytes.size()));
        if (nRead <= 0) {
            break;
        }
        abyBytes.insert(abyBytes.end(), abyChunk, abyChunk + nRead);
    }
    return abyBytes;
}

std::vector<uint8_t> CPtyClient::Exchange(const std::vector<uint8_t>& abyBytes, size_t nExpected,
                                          int nTimeoutMs) {
    if (!Write(abyBytes)) {
        return {};
    }
    return Read(nExpected, nTimeoutMs);
}

bool CPtyClient::HungUp(int nTimeoutMs) {
    const Clock::time_point tDeadline = Clock::now() + std::chrono::milliseconds(nTimeoutMs);
    while (m_fd >= 0) {
        pollfd fd{m_fd, POLLIN, 0};
        if (poll(&fd, 1, MsLeft(tDeadline)) <= 0) {
            return false;
        }
        // Tested before reading, so a hang-up is reported even with unread bytes pending.
        if (fd.revents & (POLLHUP | POLLERR)) {
            return true;
        }
        uint8_t abyChunk[256];
        if (read(m_fd, abyChunk, sizeof abyChunk) <= 0) {
            return true;
        }
    }
    return false;
}
