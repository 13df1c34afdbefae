// SPDX-License-Identifier: GPL-3.0-or-later
#include "BenchClock.h"

#include <ctime>

namespace {
// Reads a POSIX clock as one nanosecond count, so that readings can be subtracted: 2 s and 5 ns
// become 2000000005.
constexpr int64_t kNsPerSecond = 1'000'000'000;

int64_t ReadClockNs(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return int64_t(now.tv_sec) * kNsPerSecond + now.tv_nsec;
}
}  // namespace

int64_t MonotonicNs() {
    return ReadClockNs(CLOCK_MONOTONIC);
}

int64_t ThreadCpuNs() {
    return ReadClockNs(CLOCK_THREAD_CPUTIME_ID);
}
