#include "CPumpClock.h"

#include "BenchClock.h"

namespace {
constexpr double kNsPerUs = 1000;
}  // namespace

void CPumpClock::Mark() {
    m_nLastCpuNs = ThreadCpuNs();
    m_nLastWallNs = MonotonicNs();
    if (m_nPumps++ == 0) {
        m_nFirstCpuNs = m_nLastCpuNs;
        m_nFirstWallNs = m_nLastWallNs;
    }
}

double CPumpClock::CpuPerFrameUs() const {
    return m_nPumps < 2 ? 0
                        : double(m_nLastCpuNs - m_nFirstCpuNs) / kNsPerUs / double(m_nPumps - 1);
}

double CPumpClock::WallPerFrameUs() const {
    return m_nPumps < 2 ? 0
                        : double(m_nLastWallNs - m_nFirstWallNs) / kNsPerUs / double(m_nPumps - 1);
}
