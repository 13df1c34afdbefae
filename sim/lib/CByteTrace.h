// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "SimTypes.h"

// What went over the line: every byte both ways, and every frame of an update.
class CByteTrace {
public:
    void AddByte(SimTime tTime, ETraceDir eDir, uint8_t byValue, int nGeneration);
    void AddFrame(const SFrameRecord& frame);
    void Clear();

    const std::vector<STraceEvent>& Events() const { return m_events; }
    std::vector<uint8_t> Bytes(ETraceDir eDir) const;
    size_t CountBytes(ETraceDir eDir) const;
    const std::vector<SFrameRecord>& Frames() const { return m_frames; }

private:
    std::vector<STraceEvent> m_events;
    std::vector<SFrameRecord> m_frames;
};
