// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <vector>

#include "SimTypes.h"

// How a device tells where a frame of an update ends.
enum class EFrameRule {
    GapEnded,        // ESC: starts with 0x3A, ends with a whole Intel HEX record or an idle line
    LengthPrefixed,  // Zo-Ke: its first byte K is its length, K itself included
    FixedLength      // ORNIII: 24 bytes
};

// What a burst of bytes turned out to be.
struct SBurst {
    enum class EKind { Open, Frame, Commands, Dropped };
    EKind eKind = EKind::Open;
    std::vector<uint8_t> abyBytes;
};

// Gathers the bytes of an update into frames. A burst that cannot be a frame (one lone byte
// followed by a pause, or an ESC burst without its 0x3A) is handed back as commands; a frame
// that stops short is dropped after a long pause.
// A record whose count and checksum agree is over at its last byte: the device reads its
// records, so it needs no idle line to tell where one ends.
bool IsWholeHexRecord(const std::vector<uint8_t>& abyBytes);

class CFrameAssembler {
public:
    static constexpr int kFrameGapMs = 3;
    static constexpr int kFrameStallMs = 200;
    static constexpr size_t kOrniiiRecordBytes = 24;
    static constexpr size_t kMaxFrameBytes = 255;
    static constexpr uint8_t kEscFrameStart = 0x3A;

    explicit CFrameAssembler(EFrameRule eRule) : m_eRule(eRule) {}

    SBurst Add(uint8_t byValue, SimTime tArrival);
    // The burst's outcome once the line has been idle long enough; Open before that.
    SBurst Check(SimTime tNow);
    std::optional<SimTime> Deadline() const;
    // The bytes gathered so far: the position of the next byte in its burst.
    size_t Size() const { return m_abyBytes.size(); }
    void Reset() { m_abyBytes.clear(); }

private:
    bool IsComplete() const;
    SBurst Take(SBurst::EKind eKind);

    EFrameRule m_eRule;
    std::vector<uint8_t> m_abyBytes;
    SimTime m_tLast{};
};
