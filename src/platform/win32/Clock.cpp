// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Clock.h"

#include <windows.h>

// The performance counter rather than GetTickCount64, whose steps of about 16 ms would make the
// short read and write limits of the line too coarse.
uint32_t TickCountMs() {
    static const uint64_t nPerSecond = [] {
        LARGE_INTEGER frequency{};
        QueryPerformanceFrequency(&frequency);
        return static_cast<uint64_t>(frequency.QuadPart);
    }();
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    const uint64_t nCount = static_cast<uint64_t>(now.QuadPart);
    return static_cast<uint32_t>(nCount / nPerSecond * 1000u +
                                 nCount % nPerSecond * 1000u / nPerSecond);
}

// Sleep may end up to one step of the system's timer early; it is called again for the rest.
void SleepMs(uint32_t nMs) {
    const uint32_t nStartMs = TickCountMs();
    for (uint32_t nSpentMs = 0; nSpentMs < nMs; nSpentMs = TickCountMs() - nStartMs) {
        Sleep(nMs - nSpentMs);
    }
}
