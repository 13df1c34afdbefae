// SPDX-License-Identifier: GPL-3.0-or-later
#include "CFrameAssembler.h"

#include <algorithm>

namespace {

// Cuts the arriving bytes into bursts by the frame rule. Add decides as a byte comes in, Check
// decides after idle time, and Deadline tells when Check can next have an outcome. Finished bytes
// leave through Take, which empties the buffer for the next burst.
constexpr auto kFrameGap = std::chrono::milliseconds(CFrameAssembler::kFrameGapMs);
constexpr auto kFrameStall = std::chrono::milliseconds(CFrameAssembler::kFrameStallMs);

// The colon, the count, two address bytes, the type, the data and the checksum.
constexpr size_t kHexRecordOverheadBytes = 6;

}  // namespace

bool IsWholeHexRecord(const std::vector<uint8_t>& abyBytes) {
    if (abyBytes.size() < kHexRecordOverheadBytes ||
        abyBytes.size() != kHexRecordOverheadBytes + abyBytes[1]) {
        return false;
    }
    // The bytes after the colon, checksum included, must add up to 0 modulo 256. For 3A 00 00 00
    // 01 FF the count 0 fits the 6 bytes, and 0x01 + 0xFF wraps to 0.
    uint8_t bySum = 0;
    for (size_t i = 1; i < abyBytes.size(); ++i) {
        bySum = static_cast<uint8_t>(bySum + abyBytes[i]);
    }
    return bySum == 0;
}

SBurst CFrameAssembler::Add(uint8_t byValue, SimTime tArrival) {
    m_abyBytes.push_back(byValue);
    m_tLast = tArrival;
    // A wrong first byte is handed back at once, without waiting for a gap.
    if (m_eRule == EFrameRule::GapEnded && m_abyBytes.front() != kEscFrameStart) {
        return Take(SBurst::EKind::Commands);
    }
    return IsComplete() ? Take(SBurst::EKind::Frame) : SBurst{};
}

bool CFrameAssembler::IsComplete() const {
    if (m_abyBytes.size() >= kMaxFrameBytes) {
        return true;
    }
    switch (m_eRule) {
        case EFrameRule::GapEnded:
            return IsWholeHexRecord(m_abyBytes);
        case EFrameRule::LengthPrefixed:
            // The first byte counts itself: 24 completes the frame at the 24th byte, while 0 or 1
            // is a frame on its own.
            return m_abyBytes.size() >= std::max<size_t>(m_abyBytes.front(), 1);
        case EFrameRule::FixedLength:
            return m_abyBytes.size() >= kOrniiiRecordBytes;
    }
    return false;
}

SBurst CFrameAssembler::Check(SimTime tNow) {
    if (m_abyBytes.empty() || tNow < m_tLast + kFrameGap) {
        return {};
    }
    if (m_eRule == EFrameRule::GapEnded) {
        return Take(SBurst::EKind::Frame);
    }
    // A lone byte becomes a command after 3 ms; two or more are an unfinished frame and are kept
    // until 200 ms have passed.
    if (m_abyBytes.size() == 1) {
        return Take(SBurst::EKind::Commands);
    }
    return tNow < m_tLast + kFrameStall ? SBurst{} : Take(SBurst::EKind::Dropped);
}

std::optional<SimTime> CFrameAssembler::Deadline() const {
    if (m_abyBytes.empty()) {
        return std::nullopt;
    }
    // Has to match the cases in Check, or the timer would fire with nothing to decide or come too
    // late.
    const bool bGapDecides = m_eRule == EFrameRule::GapEnded || m_abyBytes.size() == 1;
    return m_tLast +
           (bGapDecides ? SimClock::duration(kFrameGap) : SimClock::duration(kFrameStall));
}

SBurst CFrameAssembler::Take(SBurst::EKind eKind) {
    SBurst burst{eKind, std::move(m_abyBytes)};
    // A moved-from vector has no guaranteed content, and Size() must be 0 for the next burst to be
    // seen as new.
    m_abyBytes.clear();
    return burst;
}
