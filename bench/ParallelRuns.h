// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "BenchTable.h"

// Eight, then 32 kelvoran-devsim processes (wire model on, one device list) updated at once by one
// kelvoran-update-cli update --all on two cores (strProgramCores, as taskset takes them; the
// devices run on the others): the worst run's time against its wire time, and the CPU time per
// frame of the whole program, its processes for each device included.
void AddParallelRows(const QString& strDir, const std::string& strProgramCores,
                     std::vector<SBenchRow>& rows);
