// SPDX-License-Identifier: GPL-3.0-or-later
#include "CByteTrace.h"

#include <QFile>

namespace {

// Keeps a bounded record of a device's bytes and frames, and stores byte events as text. AddByte
// counts a byte per direction before it appends the event, so the counts keep growing after old
// events have been dropped, until Clear resets both. The getters return copies, and the two text
// functions work on such event lists without needing a trace object.
constexpr int kHexBase = 16;

size_t DirIndex(ETraceDir eDir) {
    return eDir == ETraceDir::ToDevice ? 0 : 1;
}

template <typename T>
void AppendBounded(std::deque<T>& entries, const T& entry, size_t nLimit) {
    // Makes room before adding, so the limit must be at least 1. With a limit of 3 and a, b, c
    // stored, adding d leaves b, c, d.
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

// Sees only the events still stored, so the result can be shorter than CountBytes for the same
// direction.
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

bool WriteTraceText(const QString& strPath, const std::vector<STraceEvent>& events) {
    QFile file(strPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return false;
    }
    QByteArray text;
    for (const STraceEvent& event : events) {
        // The byte has no "0x" and no leading zero: 0xD6 sent to the device at tick 1500 becomes
        // "1500 > d6", and 0x01 becomes "1".
        text += QByteArray::number(qint64(event.tTime.time_since_epoch().count())) + ' ' +
                (event.eDir == ETraceDir::ToDevice ? '>' : '<') + ' ' +
                QByteArray::number(event.byValue, kHexBase) + '\n';
    }
    return file.write(text) == text.size();
}

std::optional<std::vector<STraceEvent>> ReadTraceText(const QString& strPath) {
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    std::vector<STraceEvent> events;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        // Skips the empty piece after the last newline, and other lines without exactly three
        // fields. A three-field line with a bad time or byte fails the whole read instead.
        if (fields.size() != 3) {
            continue;
        }
        bool bTime = false;
        bool bByte = false;
        const qint64 nTime = fields[0].toLongLong(&bTime);
        const uint nByte = fields[2].toUInt(&bByte, kHexBase);
        if (!bTime || !bByte || nByte > 0xFF) {
            return std::nullopt;
        }
        // A marker other than ">" is read as a byte from the device. The generation becomes 0,
        // since the text holds none.
        events.push_back({SimTime(SimClock::duration(nTime)),
                          fields[1] == ">" ? ETraceDir::ToDevice : ETraceDir::FromDevice,
                          uint8_t(nByte), 0});
    }
    return events;
}
