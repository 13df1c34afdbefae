// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// Clocks the figures are taken with, in nanoseconds.
int64_t MonotonicNs();
// CPU time of the calling thread, user and kernel: what the thread cost, not how long it waited.
int64_t ThreadCpuNs();
