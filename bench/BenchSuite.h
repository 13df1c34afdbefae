// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <vector>

#include "BenchTable.h"

// How many times each kind of figure is taken; the table shows medians.
struct SBenchRuns {
    int nWireRuns = 3;
    int nHostRuns = 5;
    int nStartUps = 7;
    int nMemoryRuns = 3;
    int nIdleTicks = 12;
    int nTurnaroundRuns = 2;
    int nCliStarts = 21;
    int nVersionRuns = 5;
    int nSmallUpdateRuns = 3;
    int nLinkWaitRuns = 3;
    int nRestartWaitRuns = 2;
};

// The window's median turnaround per family (in the order ESC, Zo-Ke, ORNIII), in microseconds,
// from the wire rows' runs; empty when they were not taken.
using WindowTurnarounds = std::vector<double>;

// The three update files, written into the folder.
bool WriteUpdateFiles(const QString& strDir);

// Each adds its rows to the table; a figure that could not be taken is a row that misses.
void AddWireRows(const QString& strDir, const SBenchRuns& runs, std::vector<SBenchRow>& rows,
                 WindowTurnarounds& windowTurnarounds);
// The host's turnaround per family through the CLI, the window and the bench's plain termios
// host, the pseudo-terminal's own round trip, and the CLI's CPU time against the wire time.
void AddTurnaroundRows(const QString& strDir, const SBenchRuns& runs,
                       WindowTurnarounds windowTurnarounds, std::vector<SBenchRow>& rows);
// The test rig's own latency per ORNIII record, for comparison with the wire rows.
void AddRigRow(std::vector<SBenchRow>& rows);
void AddHostCostRows(const QString& strDir, const SBenchRuns& runs, std::vector<SBenchRow>& rows);
void AddStartUpRows(const QString& strDir, const SBenchRuns& runs, std::vector<SBenchRow>& rows);
void AddIdleRows(const SBenchRuns& runs, std::vector<SBenchRow>& rows);
// The command line from outside: its start against a program that only prints, the time to the
// version of a device already there, its memory, and the CPU of its waits for an ORNIII device.
void AddCliRows(const QString& strDir, const SBenchRuns& runs, std::vector<SBenchRow>& rows);
