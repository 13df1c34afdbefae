// SPDX-License-Identifier: GPL-3.0-or-later
#include "BenchTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

// Computes medians, judges rows and prints the table. MeetsGoal is the one test behind both the
// goal column and PrintTable's result, so the two agree. Median sorts its own copy, gives 0 for an
// empty list and averages the middle pair of an even count: 1, 2, 4, 9 give 3.
double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const size_t nMiddle = values.size() / 2;
    return values.size() % 2 == 1 ? values[nMiddle] : (values[nMiddle - 1] + values[nMiddle]) / 2;
}

// A goal against a limit of 0 or less counts as missed, which also avoids the division.
bool MeetsGoal(const SBenchRow& row) {
    return !row.dMaxRatio || (row.dLimit > 0 && row.dMeasured / row.dLimit <= *row.dMaxRatio);
}

namespace {
std::string FormatValue(double dValue, const std::string& strUnit) {
    char text[64];
    std::snprintf(text, sizeof text, "%.3f %s", dValue, strUnit.c_str());
    return text;
}

std::string FormatGoal(const SBenchRow& row) {
    if (!row.dMaxRatio) {
        return "-";
    }
    // Two decimals, three where the goal has them.
    const double dHundredths = *row.dMaxRatio * 100;
    // 1.015 becomes 101.5 and gets three decimals, 1.15 becomes about 115 and gets two; the
    // tolerance absorbs binary rounding.
    const int nDecimals = std::abs(dHundredths - std::round(dHundredths)) < 1e-6 ? 2 : 3;
    char text[32];
    std::snprintf(text, sizeof text, "<= %.*f %s", nDecimals, *row.dMaxRatio,
                  MeetsGoal(row) ? "ok" : "MISSED");
    return text;
}
}  // namespace

bool PrintTable(const std::vector<SBenchRow>& rows) {
    std::printf("%-50s %16s %16s %7s  %-15s %s\n", "name", "measured", "limit", "ratio", "goal",
                "runs");
    bool bAllMet = true;
    for (const SBenchRow& row : rows) {
        const double dRatio = row.dLimit > 0 ? row.dMeasured / row.dLimit : 0;
        std::printf("%-50s %16s %16s %7.3f  %-15s %s\n", row.strName.c_str(),
                    FormatValue(row.dMeasured, row.strUnit).c_str(),
                    FormatValue(row.dLimit, row.strUnit).c_str(), dRatio, FormatGoal(row).c_str(),
                    row.strNote.c_str());
        bAllMet = bAllMet && MeetsGoal(row);
    }
    std::fflush(stdout);
    return bAllMet;
}
