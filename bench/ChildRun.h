// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

// A program run to its end as a child process, with what it cost.
struct SChildRun {
    int nExitCode = -1;
    // User and kernel time of the whole process, all its threads.
    double dCpuMs = 0;
    // From just before the start to the end, and to the first byte of its standard output (the
    // wall time when it wrote nothing).
    double dWallMs = 0;
    double dFirstOutputMs = 0;
    // Voluntary context switches of all its threads: how often it went to sleep to wait.
    long nVoluntarySwitches = 0;
    // Its peak resident set (VmHWM) as last read while it ran; 0 unless asked for. The rusage
    // figure cannot serve: a child started by posix_spawn shares the bench's memory until its
    // exec, which the kernel counts as the child's peak.
    double dMaxResidentMiB = 0;
    std::string strOut;
};

// A child started by StartChild and not yet waited for.
struct SChildProcess {
    pid_t nPid = -1;
    int nPidFd = -1;
    int nOutFd = -1;
    int64_t nStartNs = 0;
};

// Starts the program with the arguments, the bench's environment and the extra variables given
// ("NAME=value"); its standard output goes to a pipe, its standard error to the bench's.
std::optional<SChildProcess> StartChild(const std::vector<std::string>& args,
                                        const std::vector<std::string>& extraEnvironment);
// The CPU time the running child has used so far, all its threads.
std::optional<double> RunningChildCpuMs(const SChildProcess& child);
// Reads the child's output and waits for its end; nMemorySampleMs > 0: reads its peak resident set
// at least that often. Nothing when it did not end within the limit (it is then killed) or ended
// by a signal.
std::optional<SChildRun> FinishChild(SChildProcess& child, int nTimeoutMs, int nMemorySampleMs = 0);
// Both: nothing also when it could not start.
std::optional<SChildRun> RunChild(const std::vector<std::string>& args,
                                  const std::vector<std::string>& extraEnvironment, int nTimeoutMs,
                                  int nMemorySampleMs = 0);
