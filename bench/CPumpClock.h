#pragma once

#include <cstddef>
#include <cstdint>

// Clock readings at every pump step of a run; a run pumps once after each acknowledged frame.
class CPumpClock {
public:
    void Mark();
    size_t Pumps() const { return m_nPumps; }
    // Per frame between the first pump and the last one.
    double CpuPerFrameUs() const;
    double WallPerFrameUs() const;

private:
    size_t m_nPumps = 0;
    int64_t m_nFirstCpuNs = 0;
    int64_t m_nLastCpuNs = 0;
    int64_t m_nFirstWallNs = 0;
    int64_t m_nLastWallNs = 0;
};
