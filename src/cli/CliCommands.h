// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/SCliOptions.h"

class CConsoleOutput;

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitMessage = 1;
inline constexpr int kExitUsage = 2;
// The update did its work, but its record did not reach the --log file.
inline constexpr int kExitLogNotWritten = 3;
// As a shell reports a program ended by SIGINT, SIGHUP or SIGTERM: each stops a run as Ctrl+C does.
inline constexpr int kExitInterrupted = 130;
inline constexpr int kExitHungUp = 129;
inline constexpr int kExitTerminated = 143;

inline bool IsInterruptedExit(int nExit) {
    return nExit == kExitInterrupted || nExit == kExitHungUp || nExit == kExitTerminated;
}

// Carries out one checked invocation; the process's exit status.
int RunCliCommand(const SCliOptions& options, CConsoleOutput& output);
