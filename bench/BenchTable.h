// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

// One figure: a median over repeated runs, and the bound it is held against. A row without a
// goal ratio is shown for comparison only.
struct SBenchRow {
    std::string strName;
    double dMeasured = 0;
    double dLimit = 0;
    std::string strUnit;
    std::optional<double> dMaxRatio;
    // What the figures are made of, such as the number of runs.
    std::string strNote;
};

double Median(std::vector<double> values);
bool MeetsGoal(const SBenchRow& row);
// Prints the table; true when every row with a goal meets it.
bool PrintTable(const std::vector<SBenchRow>& rows);
