// SPDX-License-Identifier: GPL-3.0-or-later
#include "CStopSignals.h"

#include <poll.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <array>
#include <cerrno>

CStopSignals::CStopSignals() : m_signals() {
    sigemptyset(&m_signals);
    sigaddset(&m_signals, SIGINT);
    sigaddset(&m_signals, SIGTERM);
    sigaddset(&m_signals, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &m_signals, nullptr);
    m_fd = signalfd(-1, &m_signals, SFD_NONBLOCK | SFD_CLOEXEC);
    // Without the descriptor a stop would never be seen: the signals then end the program at once.
    if (m_fd < 0) {
        pthread_sigmask(SIG_UNBLOCK, &m_signals, nullptr);
    }
}

CStopSignals::~CStopSignals() {
    if (m_fd >= 0) {
        close(m_fd);
    }
    pthread_sigmask(SIG_UNBLOCK, &m_signals, nullptr);
}

bool CStopSignals::Wait(int nTimeoutMs) {
    pollfd fd{m_fd, POLLIN, 0};
    if (!m_bStopped && poll(&fd, 1, nTimeoutMs) > 0) {
        TakeSignals();
    }
    return m_bStopped;
}

void CStopSignals::Print(const QByteArray& text) {
    qsizetype nDone = 0;
    while (nDone < text.size() && !m_bStopped) {
        std::array<pollfd, 2> fds{{{m_fd, POLLIN, 0}, {STDOUT_FILENO, POLLOUT, 0}}};
        if (poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        if (fds[0].revents & POLLIN) {
            TakeSignals();
        } else if (fds[1].revents & (POLLERR | POLLHUP | POLLNVAL)) {
            return;
        } else if (fds[1].revents & POLLOUT) {
            const ssize_t nWritten = write(STDOUT_FILENO, text.constData() + nDone,
                                           static_cast<size_t>(text.size() - nDone));
            if (nWritten < 0 && errno != EINTR && errno != EAGAIN) {
                return;
            }
            nDone += nWritten > 0 ? nWritten : 0;
        }
    }
}

void CStopSignals::TakeSignals() {
    signalfd_siginfo info{};
    while (read(m_fd, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
        m_bStopped = true;
    }
}
