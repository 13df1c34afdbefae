// SPDX-License-Identifier: GPL-3.0-or-later
#include "CByteTrace.h"

#include <algorithm>

void CByteTrace::AddByte(SimTime tTime, ETraceDir eDir, uint8_t byValue, int nGeneration) {
    m_events.push_back(STraceEvent{tTime, eDir, byValue, nGeneration});
}

void CByteTrace::AddFrame(const SFrameRecord& frame) {
    m_frames.push_back(frame);
}

void CByteTrace::Clear() {
    m_events.clear();
    m_frames.clear();
}

std::vector<uint8_t> CByteTrace::Bytes(ETraceDir eDir) const {
    std::vector<uint8_t> bytes;
    for (const STraceEvent& event : m_events) {
        if (event.eDir == eDir) {
            bytes.push_back(event.byValue);
        }
    }
    return bytes;
}

size_t CByteTrace::CountBytes(ETraceDir eDir) const {
    return static_cast<size_t>(std::count_if(m_events.begin(), m_events.end(),
                                             [eDir](const auto& e) { return e.eDir == eDir; }));
}
