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
// Waits until the descriptor count is nExpected, for at most nTimeoutMs; the count last seen.
// Closing a terminal that another thread serves takes that thread a moment.
int WaitForFdCount(int nExpected, int nTimeoutMs);
