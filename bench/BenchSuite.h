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
};

// The three update files, written into the folder.
bool WriteUpdateFiles(const QString& strDir);

// Each adds its rows to the table; a figure that could not be taken is a row that misses.
void AddWireRows(const QString& strDir, const SBenchRuns& runs, std::vector<SBenchRow>& rows);
// The test rig's own latency per ORNIII record, for comparison with the wire rows.
void AddRigRow(std::vector<SBenchRow>& rows);
void AddHostCostRows(const QString& strDir, const SBenchRuns& runs, std::vector<SBenchRow>& rows);
void AddStartUpRows(const QString& strDir, const SBenchRuns& runs, std::vector<SBenchRow>& rows);
void AddIdleRows(const SBenchRuns& runs, std::vector<SBenchRow>& rows);
