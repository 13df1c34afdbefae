// SPDX-License-Identifier: GPL-3.0-or-later
#include "CPumpClock.h"

#include <numeric>

#include "BenchClock.h"
#include "BenchTable.h"

namespace {
// Turns the clock readings of successive pumps into CPU and wall time per frame, in microseconds.
// Mark stores each interval, and the other methods reduce the stored lists to a median or a mean.
constexpr double kNsPerUs = 1000;

double Mean(const std::vector<double>& values) {
    return values.empty()
               ? 0
               : std::accumulate(values.begin(), values.end(), 0.0) / double(values.size());
}
}  // namespace

void CPumpClock::Mark() {
    const int64_t nCpuNs = ThreadCpuNs();
    const int64_t nWallNs = MonotonicNs();
    // The first pump only sets the baseline, so five pumps give four intervals.
    if (m_nPumps++ > 0) {
        m_cpuPerFrameUs.push_back(double(nCpuNs - m_nLastCpuNs) / kNsPerUs);
        m_wallPerFrameUs.push_back(double(nWallNs - m_nLastWallNs) / kNsPerUs);
    }
    m_nLastCpuNs = nCpuNs;
    m_nLastWallNs = nWallNs;
}

double CPumpClock::MedianCpuPerFrameUs() const {
    return Median(m_cpuPerFrameUs);
}

double CPumpClock::MeanCpuPerFrameUs() const {
    return Mean(m_cpuPerFrameUs);
}

double CPumpClock::MeanWallPerFrameUs() const {
    return Mean(m_wallPerFrameUs);
}
