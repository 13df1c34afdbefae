// SPDX-License-Identifier: GPL-3.0-or-later
// The wait for a child's end, alike on every system over its body's own calls.
#include "platform/ChildProcess.h"
#include "platform/Clock.h"

bool CChildProcess::WaitForEnd(uint32_t nMs) {
    const uint32_t nStartMs = TickCountMs();
    for (;;) {
        TakeOutput();
        if (HasEnded()) {
            return true;
        }
        const uint32_t nSpentMs = TickCountMs() - nStartMs;
        if (nSpentMs >= nMs) {
            return false;
        }
        WaitForChildren({this}, nMs - nSpentMs);
    }
}
