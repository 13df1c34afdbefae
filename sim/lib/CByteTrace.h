// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <array>
#include <deque>
#include <optional>
#include <vector>

#include "SimTypes.h"

// A device served for days must not grow by every byte it ever served; no test comes near these.
inline constexpr size_t kTraceEventLimit = size_t{1} << 17;
inline constexpr size_t kTraceFrameLimit = size_t{1} << 12;

// What went over the line: the latest bytes both ways and the latest frames of an update, each
// up to its limit, the oldest dropped first. The byte counts cover every byte since the last
// clear.
class CByteTrace {
public:
    explicit CByteTrace(size_t nEventLimit = kTraceEventLimit,
                        size_t nFrameLimit = kTraceFrameLimit);

    void AddByte(SimTime tTime, ETraceDir eDir, uint8_t byValue, int nGeneration);
    void AddFrame(const SFrameRecord& frame);
    void Clear();

    std::vector<STraceEvent> Events() const;
    std::vector<uint8_t> Bytes(ETraceDir eDir) const;
    size_t CountBytes(ETraceDir eDir) const;
    std::vector<SFrameRecord> Frames() const;

private:
    size_t m_nEventLimit;
    size_t m_nFrameLimit;
    std::deque<STraceEvent> m_events;
    std::deque<SFrameRecord> m_frames;
    std::array<size_t, 2> m_anBytes = {};
};

// The trace as text, one byte a line: the steady clock in nanoseconds, ">" for a byte to the
// device or "<" for one from it, and the byte in hexadecimal; the generation is not kept.
bool WriteTraceText(const QString& strPath, const std::vector<STraceEvent>& events);
std::optional<std::vector<STraceEvent>> ReadTraceText(const QString& strPath);
