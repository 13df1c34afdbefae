// SPDX-License-Identifier: GPL-3.0-or-later
#include "CByteTrace.h"

namespace {

size_t DirIndex(ETraceDir eDir) {
    return eDir == ETraceDir::ToDevice ? 0 : 1;
}

template <typename T>
void AppendBounded(std::deque<T>& entries, const T& entry, size_t nLimit) {
    if (entries.size() == nLimit) {
        entries.pop_front();
    }
    entries.push_back(entry);
}

}  // namespace

CByteTrace::CByteTrace(size_t nEventLimit, size_t nFrameLimit)
    : m_nEventLimit(nEventLimit), m_nFrameLimit(nFrameLimit) {}

void CByteTrace::AddByte(SimTime tTime, ETraceDir eDir, uint8_t byValue, int nGeneration) {
    ++m_anBytes[DirIndex(eDir)];
    AppendBounded(m_events, STraceEvent{tTime, eDir, byValue, nGeneration}, m_nEventLimit);
}

void CByteTrace::AddFrame(const SFrameRecord& frame) {
    AppendBounded(m_frames, frame, m_nFrameLimit);
}

void CByteTrace::Clear() {
    // Swapped out rather than cleared, so that the memory of a long trace goes back at once.
    std::deque<STraceEvent>().swap(m_events);
    std::deque<SFrameRecord>().swap(m_frames);
    m_anBytes = {};
}

std::vector<STraceEvent> CByteTrace::Events() const {
    return {m_events.begin(), m_events.end()};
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
    return m_anBytes[DirIndex(eDir)];
}

std::vector<SFrameRecord> CByteTrace::Frames() const {
    return {m_frames.begin(), m_frames.end()};
}
