// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Clock readings at every pump step of a run; a run pumps once after each acknowledged frame, so
// the time between two pumps is one frame: its exchange, its progress step and its pump.
class CPumpClock {
public:
    void Mark();
    size_t Pumps() const { return m_nPumps; }
    // Per frame between the first pump and the last one: the typical frame, and the mean, which
    // carries the progress repaints too.
    double MedianCpuPerFrameUs() const;
    double MeanCpuPerFrameUs() const;
    double MeanWallPerFrameUs() const;

private:
    size_t m_nPumps = 0;
    int64_t m_nLastCpuNs = 0;
    int64_t m_nLastWallNs = 0;
    std::vector<double> m_cpuPerFrameUs;
    std::vector<double> m_wallPerFrameUs;
};
