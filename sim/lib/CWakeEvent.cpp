// SPDX-License-Identifier: GPL-3.0-or-later
#include "CWakeEvent.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

CWakeEvent::CWakeEvent() : m_fd(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

CWakeEvent::~CWakeEvent() {
    if (m_fd >= 0) {
        close(m_fd);
    }
}

void CWakeEvent::Signal() {
    const uint64_t nOne = 1;
    [[maybe_unused]] const ssize_t nWritten = write(m_fd, &nOne, sizeof nOne);
}

void CWakeEvent::Drain() {
    uint64_t nCount = 0;
    [[maybe_unused]] const ssize_t nRead = read(m_fd, &nCount, sizeof nCount);
}
