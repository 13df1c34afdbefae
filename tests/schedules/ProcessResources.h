// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

// What the process holds, read from /proc/self.

// The number of open file descriptors.
int CountOpenFds();
// Every open descriptor and what it names, one a line, for a failure message.
std::string ListOpenFds();
// The resident set size in KiB (VmRSS), or -1 when it cannot be read.
int64_t ResidentKiB();
// The serial-port lock files ("LCK..<device>") that name this process. A lock left behind by a
// closed port would make every later open of that device fail while the process lives.
int CountOwnPortLocks();
// Waits until the descriptor count is nExpected, for at most nTimeoutMs; the count last seen.
// Closing a terminal that another thread serves takes that thread a moment.
int WaitForFdCount(int nExpected, int nTimeoutMs);
