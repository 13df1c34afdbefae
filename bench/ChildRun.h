// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

// A program run to its end as a child process, with what it cost.
struct SChildRun {
    int nExitCode = -1;
    // User and kernel time of the whole process, all its threads.
    double dCpuMs = 0;
    std::string strOut;
};

// Runs the program with the arguments, the bench's environment and the extra variables given
// ("NAME=value"); its standard error goes to the bench's. Nothing when it could not start, did
// not end within the limit (it is then killed) or ended by a signal.
std::optional<SChildRun> RunChild(const std::vector<std::string>& args,
                                  const std::vector<std::string>& extraEnvironment, int nTimeoutMs);
