// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Clock.h"

#include <time.h>

#include <cerrno>

// Tells time and sleeps by the monotonic clock, which setting the system's time does not move. The
// count wraps to zero after about 49.7 days, so only unsigned differences between two counts are
// meaningful.
uint32_t TickCountMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint32_t>(static_cast<uint64_t>(now.tv_sec) * 1000u +
                                 static_cast<uint64_t>(now.tv_nsec) / 1000000u);
}

void SleepMs(uint32_t nMs) {
    timespec left{static_cast<time_t>(nMs / 1000u), static_cast<long>(nMs % 1000u) * 1000000L};
    // An interrupted sleep leaves the remaining time in left, and the next round sleeps just that.
    while (clock_nanosleep(CLOCK_MONOTONIC, 0, &left, &left) == EINTR) {
    }
}
